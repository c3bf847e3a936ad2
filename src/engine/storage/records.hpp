#pragma once
/// Plain records to JSON and XML and back, through one visitor.
///
/// A record describes its fields once:
///
///     struct Pair { int MissionID = 0; bool isCompleted = false;
///                   void fields(engine::Fields& f) { f.field("MissionID", MissionID);
///                                                    f.field("isCompleted", isCompleted); } };
///
/// Writers visit the fields in the order given. Readers leave a field that the text lacks as it
/// was, and skip members they do not know. A value of the wrong kind is an error.
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Fields;

template <class R>
concept Record = requires(R r, Fields& f) {
    r.fields(f);
};

/// Raised by readers on text that is not a record of the expected shape.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Fields {
public:
    virtual ~Fields() = default;
    virtual bool reading() const = 0;

    virtual void field(std::string_view name, int& v) = 0;
    virtual void field(std::string_view name, std::int64_t& v) = 0;
    virtual void field(std::string_view name, float& v) = 0;
    virtual void field(std::string_view name, double& v) = 0;
    virtual void field(std::string_view name, bool& v) = 0;
    virtual void field(std::string_view name, std::string& v) = 0;
    /// A string that may have no value: written as null in JSON, left out in XML.
    virtual void field(std::string_view name, std::optional<std::string>& v) = 0;

    template <Record R>
    void field(std::string_view name, R& r) {
        if (beginObject(name)) {
            r.fields(*this);
            endObject();
        }
    }
    /// A list of records; `item` names each element in XML.
    template <Record R>
    void field(std::string_view name, std::vector<R>& list, std::string_view item = "item") {
        std::size_t n = list.size();
        if (!beginArray(name, item, n, false)) return;
        if (reading()) list.assign(n, R{});
        for (std::size_t i = 0; i < n; ++i) {
            beginElement(i);
            list[i].fields(*this);
            endElement();
        }
        endArray();
    }
    /// A list that may be absent: null in JSON, left out in XML.
    template <Record R>
    void field(std::string_view name, std::optional<std::vector<R>>& list, std::string_view item = "item") {
        std::size_t n = list ? list->size() : 0;
        bool present = list.has_value();
        if (!beginArray(name, item, n, true, &present)) {
            if (reading() && !present) list.reset();
            return;
        }
        if (reading()) list.emplace(n, R{});
        for (std::size_t i = 0; i < n; ++i) {
            beginElement(i);
            (*list)[i].fields(*this);
            endElement();
        }
        endArray();
    }

protected:
    /// Enters a member object; false when a reader finds no such member (the field is skipped).
    virtual bool beginObject(std::string_view name) = 0;
    virtual void endObject() = 0;
    /// Enters a member array. Writers take count; readers set it. For optional lists, `present`
    /// says (writing) or tells (reading) whether the list exists.
    virtual bool beginArray(std::string_view name, std::string_view item, std::size_t& count, bool optional,
                            bool* present = nullptr) = 0;
    virtual void beginElement(std::size_t index) = 0;
    virtual void endElement() = 0;
    virtual void endArray() = 0;
};

namespace detail {
std::string writeJson(const std::function<void(Fields&)>& visit, bool pretty);
void readJson(std::string_view text, const std::function<void(Fields&)>& visit);
std::string writeXml(std::string_view root, const std::function<void(Fields&)>& visit);
void readXml(std::string_view text, std::string_view root, const std::function<void(Fields&)>& visit);
}  // namespace detail

/// The record as JSON text (pretty-printed with four-space indents unless told otherwise).
template <Record R>
std::string toJson(R& r, bool pretty = true) {
    return detail::writeJson([&](Fields& f) { r.fields(f); }, pretty);
}
/// Reads JSON text into the record; throws RecordError on malformed text or wrong kinds.
template <Record R>
void fromJson(std::string_view text, R& r) {
    detail::readJson(text, [&](Fields& f) { r.fields(f); });
}
/// XML as a standard serialiser of plain records writes it: UTF-8 with a byte-order mark, a
/// version 1.0 declaration, two-space indents, and the xsi and xsd namespaces on the root.
template <Record R>
std::string toXml(std::string_view root, R& r) {
    return detail::writeXml(root, [&](Fields& f) { r.fields(f); });
}
template <Record R>
void fromXml(std::string_view text, std::string_view root, R& r) {
    detail::readXml(text, root, [&](Fields& f) { r.fields(f); });
}

}  // namespace engine
