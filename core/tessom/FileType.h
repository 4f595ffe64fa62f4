#pragma once
// FileType: how a file of the Tessom file helpers is written. The member name is also the file
// extension: a path given without extension is completed as path + "." + the member name.
#include <string>

#include "engine/reflection/Enum.h"

namespace Tessom::FileSpace {

ZANDREL_ENUM(FileType, int32_t, (Bytes, 0)(Txt, 1)(Json, 2))

// The path itself when its file name has an extension, else path + "." + the member name.
std::string CompletePath(const std::string& path, FileType fileType);

} // namespace Tessom::FileSpace
