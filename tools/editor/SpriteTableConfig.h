#pragma once
// Editor data asset: sprite folders and the sprite paths found under each. Nothing reads it at run time.
#include <string>
#include <vector>

class SpriteTableConfig {
public:
    struct Item {
        std::string folderPath;
        bool recursive = false;
        std::vector<std::string> spritePathList;
    };
    std::vector<Item> items;
};
