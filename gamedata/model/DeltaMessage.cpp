/*
 * Holds the codec templates' two throwing helpers and the reflection entry of the message base. A
 * cut text and a malformed record both surface as NetBufferReadError.
 */
#include "gamedata/model/DeltaMessage.h"

#include <string>

#include "gamedata/model/DeltaMessageCodec.h"

namespace Corvane::Zandrel {

void ThrowTruncatedText()
{
    throw Engine::NetBufferReadError("Message text runs past the end of the buffer");
}

void ThrowMalformedRecord(const char* what)
{
    throw Engine::NetBufferReadError(std::string("Malformed record in message: ") + what);
}

} // namespace Corvane::Zandrel

ZANDREL_REFLECT(Corvane::Zandrel::DeltaMessage)
{
    implements<Corvane::DataBinding::INotifyPropertyChanged>();
}
