#pragma once
// The keyed collections of messages that the three documents carry, described once per document
// message as a list of sections (the property name, the live dictionary, the writer's snapshot).
// DocumentMessageCodec.h turns that list into the wire form (one message dictionary delta per
// section, in list order), its reading, and the JSON form (each section an object keyed by the
// key as text).
//
// The server's document messages hold plain dictionaries (MessageDictionary, ordered by key); the
// client mirrors hold observable dictionaries (ObservableMessageDictionary) so that screens see
// entries appear, change and disappear. Both keep one private snapshot per section: the keys and
// instances as last sent, empty until the first push, so the first push sends every entry.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "databinding/ObservableDictionary.h"

namespace Engine {
class NetOutgoingMessage;
}

namespace Corvane::Zandrel {

// The buffer a document's GetMessageBuffer writes into: a new outgoing message of the network core's
// client. Before NetworkCore::Init there is no client; then a plain NetOutgoingMessage is returned
// (the client's CreateMessage makes the same kind of buffer), so a push written before the network
// starts, in local play or in a test, holds the same bytes.
std::shared_ptr<Engine::NetOutgoingMessage> CreateDocumentBuffer();

template <class K, class M> using MessageDictionary = std::map<K, std::shared_ptr<M>>;
template <class K, class M>
using ObservableMessageDictionary = DataBinding::ObservableDictionary<K, std::shared_ptr<M>>;
// The same type as Corvane::MessageDictionarySnapshot (core/records/NetBufferExtension.h).
template <class K, class M> using MessageSnapshot = std::map<K, std::shared_ptr<M>>;

// One dictionary of a document message.
template <class Owner, class Dict> struct DictionarySection {
    using Key = typename Dict::key_type;
    using Pointer = typename Dict::mapped_type;
    using Message = typename Pointer::element_type;
    using Dictionary = Dict;

    std::string_view name;
    Dict Owner::*dictionary;
    MessageSnapshot<Key, Message> Owner::*snapshot;
};

// The position of the named section in Owner::Sections(); -1 when there is none.
template <class Owner> constexpr int SectionIndexOf(std::string_view name)
{
    return std::apply(
        [name](const auto&... section) {
            int index = 0, found = -1;
            ((section.name == name && found < 0 ? (found = index) : 0, ++index), ...);
            return found;
        },
        Owner::Sections());
}

} // namespace Corvane::Zandrel

// ---------------------------------------------------------------- X-macro helpers
// A document lists its dictionaries as X(Property, field, Key, Message) entries. Inside a message
// class, with the dictionary template Dict (MessageDictionary or ObservableMessageDictionary):
//   ZANDREL_DOCUMENT_DICTIONARY_MEMBERS(LIST, Dict)  the fields `field` and `_field`, getters `Property()`
//   ZANDREL_DOCUMENT_DICTIONARY_SECTIONS(LIST, Dict) static Sections(): the tuple of DictionarySection
#define ZANDREL_DETAIL_DOC_MEMBER(Dict, Prop, field, K, M)                                                             \
public:                                                                                                                \
    Dict<K, M>& Prop()                                                                                                 \
    {                                                                                                                  \
        return field;                                                                                                  \
    }                                                                                                                  \
    const Dict<K, M>& Prop() const                                                                                     \
    {                                                                                                                  \
        return field;                                                                                                  \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    Dict<K, M> field;                                                                                                  \
    ::Corvane::Zandrel::MessageSnapshot<K, M> _##field;

#define ZANDREL_DETAIL_DOC_SECTION(Dict, Prop, field, K, M)                                                            \
    ::Corvane::Zandrel::DictionarySection<ZandrelDocumentSelf, Dict<K, M>>{#Prop, &ZandrelDocumentSelf::field,         \
                                                                           &ZandrelDocumentSelf::_##field},

#define ZANDREL_DETAIL_DOC_MEMBER_PLAIN(Prop, field, K, M)                                                             \
    ZANDREL_DETAIL_DOC_MEMBER(::Corvane::Zandrel::MessageDictionary, Prop, field, K, M)
#define ZANDREL_DETAIL_DOC_MEMBER_OBSERVABLE(Prop, field, K, M)                                                        \
    ZANDREL_DETAIL_DOC_MEMBER(::Corvane::Zandrel::ObservableMessageDictionary, Prop, field, K, M)
#define ZANDREL_DETAIL_DOC_SECTION_PLAIN(Prop, field, K, M)                                                            \
    ZANDREL_DETAIL_DOC_SECTION(::Corvane::Zandrel::MessageDictionary, Prop, field, K, M)
#define ZANDREL_DETAIL_DOC_SECTION_OBSERVABLE(Prop, field, K, M)                                                       \
    ZANDREL_DETAIL_DOC_SECTION(::Corvane::Zandrel::ObservableMessageDictionary, Prop, field, K, M)

// Kind is PLAIN or OBSERVABLE. Leaves the class body in public access.
#define ZANDREL_DOCUMENT_DICTIONARIES(Cls, LIST, Kind)                                                                 \
    LIST(ZANDREL_DETAIL_DOC_MEMBER_##Kind)                                                                             \
public:                                                                                                                \
    using ZandrelDocumentSelf = Cls;                                                                                   \
    static constexpr auto Sections()                                                                                   \
    {                                                                                                                  \
        return ::std::tuple{LIST(ZANDREL_DETAIL_DOC_SECTION_##Kind)};                                                  \
    }

// Inside a document class that holds `message` (a pointer to its document message MessageEx) and a
// member template SetSection<I>(dictionary): for every X(Property, field, Key, Message) entry of LIST,
// the getters `Property()`, forwarded to the message, and `SetProperty(value)`, which replaces the
// dictionary through SetSection of its section. Leaves the class body in public access.
#define ZANDREL_DETAIL_DOC_PROPERTY(Prop, field, K, M)                                                                 \
    ::Corvane::Zandrel::MessageDictionary<K, M>& Prop()                                                                \
    {                                                                                                                  \
        return message->Prop();                                                                                        \
    }                                                                                                                  \
    const ::Corvane::Zandrel::MessageDictionary<K, M>& Prop() const                                                    \
    {                                                                                                                  \
        return message->Prop();                                                                                        \
    }                                                                                                                  \
    void Set##Prop(::Corvane::Zandrel::MessageDictionary<K, M> value)                                                  \
    {                                                                                                                  \
        SetSection<::Corvane::Zandrel::SectionIndexOf<ZandrelDocumentMessage>(#Prop)>(std::move(value));               \
    }

#define ZANDREL_DOCUMENT_PROPERTIES(MessageEx, LIST)                                                                   \
public:                                                                                                                \
    using ZandrelDocumentMessage = MessageEx;                                                                          \
    LIST(ZANDREL_DETAIL_DOC_PROPERTY)
