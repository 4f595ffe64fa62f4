#pragma once
// DocumentHash: one digest of the three documents, over their JSON save form (DocumentJson), so that
// two runs (or a run and a restart) can be compared by a single text. The digest is the MD5 of the
// player, inventory and state texts, each followed by a line break, as 32 lowercase hexadecimal digits.
#include <string>

namespace Corvane::Zandrel {

class Player;
class Inventory;
class State;

class DocumentHash {
public:
    static std::string Of(const Player& player, const Inventory& inventory, const State& state);
};

} // namespace Corvane::Zandrel
