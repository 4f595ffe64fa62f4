/*
 * Binds the members of the cloud records to their JSON keys.
 */
#include "client/net/CloudRecords.h"

#include "gamedata/model/RecordJson.h"

namespace Corvane::Zandrel {

// The key is the member's own spelling, so renaming a member changes the stored format.
#define F(field) RecordJson::Field(#field, &Rec::field)

ZANDREL_RECORD_FIELDS(CloudDocument, F(docVersion), F(hash), F(data))
ZANDREL_RECORD_FIELDS(CloudPatch, F(sourceDocVersion), F(targetDocVersion), F(hash), F(diff))
ZANDREL_RECORD_FIELDS(CloudDocumentPackage, F(player), F(inventory), F(state), F(version))
ZANDREL_RECORD_FIELDS(CloudPatchPackage, F(player), F(inventory), F(state), F(version))

#undef F

} // namespace Corvane::Zandrel
