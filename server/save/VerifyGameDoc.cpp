/*
 * Decides at start-up whether the save's version may be used by this build. CheckSaveVersion reads
 * and compares the version, and StartTask turns the answer into either a finished task or a
 * rejected one that stays unfinished.
 */
#include "server/save/VerifyGameDoc.h"

#include "core/log/LoggerFactory.h"
#include "engine/Application.h"
#include "server/save/DatabaseService.h"
#include "server/save/EncryptionService.h"
#include "server/save/SaveVersionOrder.h"

#include <fmt/format.h>

using Corvane::Zandrel::DatabaseService;
using Corvane::Zandrel::EncryptionService;
using Corvane::Zandrel::SaveVersionOrder;

VerifyGameDoc::Check VerifyGameDoc::CheckSaveVersion(const std::string& folder, const EncryptionService& encryption)
{
    Check c;
    const std::string path = fmt::format("{0}/{1}", folder, DatabaseService::VersionFile);
    c.path = path;
    // c.path is passed along so that the result can name the file actually read, which may be the
    // backup.
    const auto version = DatabaseService::ReadSaveVersion(path, encryption, &c.path);
    // accepted is still true here, so a folder without a readable version passes.
    if (!version) return c;
    c.savedVersion = *version;
    if (SaveVersionOrder::IsNewerThanCurrent(*version)) {
        c.accepted = false;
        Corvane::LoggerFactory::GetLogger("VerifyGameDoc")
            .Error("Invalid save version {0}, path = {1}", c.savedVersion, c.path);
    }
    return c;
}

VerifyGameDoc::VerifyGameDoc() : VerifyGameDoc(Engine::Application::persistentDataPath(), EncryptionService::Instance())
{
}

VerifyGameDoc::VerifyGameDoc(std::string folder_, std::shared_ptr<EncryptionService> encryption_)
    : folder(std::move(folder_)), encryption(std::move(encryption_))
{
}

void VerifyGameDoc::StartTask()
{
    // Without the encryption service nothing can be read; the save store reports that itself.
    if (encryption) check = CheckSaveVersion(folder, *encryption);
    // A default Check is accepted, so a null encryption service also ends up here.
    if (check.accepted) {
        progress = 1.0f;
        done = true;
        return;
    }
    // Set before the callback, so the box's code already sees VersionRejected() as true.
    rejected = true;
    if (showVersionBox) showVersionBox(*this);
}
