#pragma once
// One step of the save format: reads the documents of its version, converts from the step before,
// and installs its result as the store's live documents.
#include <string>

namespace Corvane::Zandrel {

class IGameSave {
public:
    virtual ~IGameSave() = default;
    // The save version this step reads.
    virtual std::string VersionString() const = 0;
    // Reads the documents of that version; false when any of them could not be read.
    virtual bool Load() = 0;
    // Converts from the previous step's loaded data; false when it can not.
    virtual bool Update(IGameSave& last) = 0;
    // Installs the result as the store's live documents.
    virtual void Setup() = 0;
};

} // namespace Corvane::Zandrel
