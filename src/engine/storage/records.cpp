/*
 * Turns a record into JSON or XML text and back by letting it visit its fields with one of four
 * visitors, two that write and two that read. The templates in Fields drive the visitor, and a
 * begin call that returns false has entered nothing and gets no matching end call. The top of a
 * visitor's stack is the container now open: begin calls push, end calls pop, and fields are
 * looked up or added there. Readers refer into a parsed document held by the entry functions at
 * the end, which has to outlive them. Text of the wrong shape is reported as RecordError.
 */
#include "engine/storage/records.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

/// Deeply nested text is refused before the parser sees it.
void checkNesting(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        // Brackets inside a string are plain text and must not count. `escaped` lasts for one
        // character, so \" does not end the string, while in \\" the second backslash uses up the
        // escape and the quote does.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[') {
            // Raised before it is compared, so the limit itself is still allowed: with 64, the
            // bracket that takes the depth to 65 throws.
            if (++depth > limit) throw RecordError("text is nested too deeply");
        } else if (c == '}' || c == ']')
            --depth;
        else if (c == '>')
            --depth;
    }
}

// The names for NaN and the infinities must stay among those XmlReader::real accepts. Other values
// get the shortest text that reads back as the same number.
std::string formatFloat(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    return fmt::format("{}", v);
}
// Kept apart from the double version: 0.1f widened to double would print as 0.10000000149011612
// instead of 0.1.
std::string formatFloat(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    return fmt::format("{}", v);
}

// --- JSON ----------------------------------------------------------------------------------

class JsonWriter final : public Fields {
public:
    Json root = Json::object();
    JsonWriter() { stack_.push_back(&root); }
    bool reading() const override { return false; }
    void field(std::string_view n, int& v) override { top()[key(n)] = v; }
    void field(std::string_view n, std::int64_t& v) override { top()[key(n)] = v; }
    void field(std::string_view n, float& v) override { putFloat(n, v); }
    void field(std::string_view n, double& v) override { putFloat(n, v); }
    void field(std::string_view n, bool& v) override { top()[key(n)] = v; }
    void field(std::string_view n, std::string& v) override { top()[key(n)] = v; }
    // No value is written as null rather than left out, because JsonReader clears the string on
    // null but leaves it alone when the member is missing.
    void field(std::string_view n, std::optional<std::string>& v) override {
        if (v)
            top()[key(n)] = *v;
        else
            top()[key(n)] = nullptr;
    }

protected:
    bool beginObject(std::string_view n) override {
        Json& j = top()[key(n)] = Json::object();
        stack_.push_back(&j);
        return true;
    }
    void endObject() override { stack_.pop_back(); }
    bool beginArray(std::string_view n, std::string_view, std::size_t&, bool optional,
                    bool* present) override {
        // An absent list becomes null and nothing is pushed, since the caller then skips endArray.
        // An empty list that is present goes on and is written as [].
        if (optional && present && !*present) {
            top()[key(n)] = nullptr;
            return false;
        }
        Json& j = top()[key(n)] = Json::array();
        stack_.push_back(&j);
        return true;
    }
    void beginElement(std::size_t) override {
        top().push_back(Json::object());
        stack_.push_back(&top().back());
    }
    void endElement() override { stack_.pop_back(); }
    void endArray() override { stack_.pop_back(); }

private:
    // A template so that the limits are those of the field's own type: an infinite float is stored
    // as the largest float, which still fits when read back. NaN becomes 0, so unlike in XML
    // neither survives a round trip.
    template <class T>
    void putFloat(std::string_view n, T v) {
        // JSON has no infinities: they are stored as the largest finite value.
        if (std::isnan(v))
            top()[key(n)] = 0;
        else if (std::isinf(v))
            top()[key(n)] = v > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
        else
            top()[key(n)] = v;
    }
    static std::string key(std::string_view n) { return std::string(n); }
    Json& top() { return *stack_.back(); }
    // An ordered object keeps its members in a vector, so adding one may move its siblings. These
    // pointers stay good because only the top container grows, and a child is popped before its
    // parent takes another member.
    std::vector<Json*> stack_;
};

class JsonReader final : public Fields {
public:
    explicit JsonReader(const Json& root) { stack_.push_back(&root); }
    bool reading() const override { return true; }
    void field(std::string_view n, int& v) override {
        if (auto* j = member(n)) v = integer<int>(*j, n);
    }
    void field(std::string_view n, std::int64_t& v) override {
        if (auto* j = member(n)) v = integer<std::int64_t>(*j, n);
    }
    void field(std::string_view n, float& v) override {
        if (auto* j = member(n)) v = static_cast<float>(number(*j, n));
    }
    void field(std::string_view n, double& v) override {
        if (auto* j = member(n)) v = number(*j, n);
    }
    void field(std::string_view n, bool& v) override {
        if (auto* j = member(n)) {
            if (!j->is_boolean()) throw RecordError(fmt::format("'{}' is not true or false", n));
            v = j->get<bool>();
        }
    }
    void field(std::string_view n, std::string& v) override {
        if (auto* j = member(n)) {
            // Null leaves plain text as it was. Numbers and bools are stricter: null there is a
            // value of the wrong kind and throws.
            if (j->is_null()) return;
            if (!j->is_string()) throw RecordError(fmt::format("'{}' is not text", n));
            v = j->get<std::string>();
        }
    }
    void field(std::string_view n, std::optional<std::string>& v) override {
        if (auto* j = member(n)) {
            if (j->is_null()) {
                v.reset();
                return;
            }
            if (!j->is_string()) throw RecordError(fmt::format("'{}' is not text", n));
            v = j->get<std::string>();
        }
    }

protected:
    bool beginObject(std::string_view n) override {
        const Json* j = member(n);
        // Missing and null are treated alike: the nested record keeps its values, and the caller
        // does not call endObject.
        if (!j || j->is_null()) return false;
        if (!j->is_object()) throw RecordError(fmt::format("'{}' is not an object", n));
        stack_.push_back(j);
        return true;
    }
    void endObject() override { stack_.pop_back(); }
    bool beginArray(std::string_view n, std::string_view, std::size_t& count, bool optional,
                    bool* present) override {
        const Json* j = member(n);
        if (!j) {
            if (present) *present = true;  // missing: leave as it was
            return false;
        }
        // For an optional list, null reports it as absent and the caller resets it. A plain list
        // cannot be absent, so null leaves its old entries in place.
        if (j->is_null()) {
            if (optional && present) *present = false;
            return false;
        }
        if (!j->is_array()) throw RecordError(fmt::format("'{}' is not a list", n));
        // The caller resizes its list to this count and fills it with fresh records, so entries do
        // not inherit old values, and [] empties the list.
        count = j->size();
        stack_.push_back(j);
        return true;
    }
    // Between elements the top of the stack is the array itself, so endElement must have popped
    // the previous entry before the next index is looked up.
    void beginElement(std::size_t i) override {
        const Json& e = (*stack_.back())[i];
        if (!e.is_object()) throw RecordError("a list entry is not an object");
        stack_.push_back(&e);
    }
    void endElement() override { stack_.pop_back(); }
    void endArray() override { stack_.pop_back(); }

private:
    // Expects an object on top of the stack. readJson checks the root, and beginObject and
    // beginElement check what they push. Null here means the member is missing, which is different
    // from a member whose value is null.
    const Json* member(std::string_view n) const {
        const Json& o = *stack_.back();
        auto it = o.find(std::string(n));
        return it == o.end() ? nullptr : &*it;
    }
    static double number(const Json& j, std::string_view n) {
        if (!j.is_number()) throw RecordError(fmt::format("'{}' is not a number", n));
        return j.get<double>();
    }
    template <class T>
    static T integer(const Json& j, std::string_view n) {
        // Checked at 64 bits before narrowing: 3000000000 for an int field throws instead of
        // wrapping to a negative number.
        if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                throw RecordError(fmt::format("'{}' is out of range", n));
            return static_cast<T>(v);
        }
        // A number written with a point or exponent is accepted if it is whole: 3.0 gives 3 and
        // 1e3 gives 1000, but 2.5 throws.
        if (j.is_number_float()) {
            const double d = j.get<double>();
            if (!std::isfinite(d) || d != std::floor(d) || d < double(std::numeric_limits<T>::min()) ||
                d > double(std::numeric_limits<T>::max()))
                throw RecordError(fmt::format("'{}' is not a whole number", n));
            return static_cast<T>(d);
        }
        throw RecordError(fmt::format("'{}' is not a whole number", n));
    }
    std::vector<const Json*> stack_;
};

// --- XML -----------------------------------------------------------------------------------

class XmlWriter final : public Fields {
public:
    explicit XmlWriter(pugi::xml_node root) { stack_.push_back(root); }
    bool reading() const override { return false; }
    void field(std::string_view n, int& v) override { text(n, std::to_string(v)); }
    void field(std::string_view n, std::int64_t& v) override { text(n, std::to_string(v)); }
    void field(std::string_view n, float& v) override { text(n, formatFloat(v)); }
    void field(std::string_view n, double& v) override { text(n, formatFloat(v)); }
    void field(std::string_view n, bool& v) override { text(n, v ? "true" : "false"); }
    void field(std::string_view n, std::string& v) override { text(n, v); }
    void field(std::string_view n, std::optional<std::string>& v) override {
        // Leaving the element out is how XML says there is no value. An empty string still writes
        // an empty element, so the two stay distinct.
        if (v) text(n, *v);
    }

protected:
    bool beginObject(std::string_view n) override {
        stack_.push_back(stack_.back().append_child(std::string(n).c_str()));
        return true;
    }
    void endObject() override { stack_.pop_back(); }
    bool beginArray(std::string_view n, std::string_view item, std::size_t&, bool optional,
                    bool* present) override {
        // An absent list writes no element, while an empty one writes an element without children.
        // XmlReader relies on that difference.
        if (optional && present && !*present) return false;
        stack_.push_back(stack_.back().append_child(std::string(n).c_str()));
        items_.push_back(std::string(item));
        return true;
    }
    void beginElement(std::size_t) override {
        stack_.push_back(stack_.back().append_child(items_.back().c_str()));
    }
    void endElement() override { stack_.pop_back(); }
    void endArray() override {
        items_.pop_back();
        stack_.pop_back();
    }

private:
    void text(std::string_view n, const std::string& v) {
        // Appends without looking for an element of the same name, so a repeated field name gives
        // two elements, and the reader finds the first.
        stack_.back().append_child(std::string(n).c_str()).text().set(v.c_str());
    }
    // Nodes are light handles into the document, so copies refer to the same element, and the
    // document must stay alive while the writer is in use.
    std::vector<pugi::xml_node> stack_;
    // A stack, because lists can nest: when an inner list ends, the outer one needs its own
    // element name again.
    std::vector<std::string> items_;
};

class XmlReader final : public Fields {
public:
    explicit XmlReader(pugi::xml_node root) { stack_.push_back(root); }
    bool reading() const override { return true; }
    void field(std::string_view n, int& v) override {
        if (auto t = value(n)) v = integer<int>(*t, n);
    }
    void field(std::string_view n, std::int64_t& v) override {
        if (auto t = value(n)) v = integer<std::int64_t>(*t, n);
    }
    void field(std::string_view n, float& v) override {
        if (auto t = value(n)) v = static_cast<float>(real(*t, n));
    }
    void field(std::string_view n, double& v) override {
        if (auto t = value(n)) v = real(*t, n);
    }
    void field(std::string_view n, bool& v) override {
        if (auto t = value(n)) {
            if (*t == "true" || *t == "1")
                v = true;
            else if (*t == "false" || *t == "0")
                v = false;
            else
                throw RecordError(fmt::format("'{}' is not true or false", n));
        }
    }
    void field(std::string_view n, std::string& v) override {
        if (auto t = value(n)) v = *t;
    }
    // Unlike the other kinds of field, a missing element clears the value, since that is how
    // XmlWriter stores a string without one.
    void field(std::string_view n, std::optional<std::string>& v) override {
        if (auto t = value(n))
            v = *t;
        else
            v.reset();
    }

protected:
    bool beginObject(std::string_view n) override {
        auto c = stack_.back().child(std::string(n).c_str());
        if (!c) return false;
        stack_.push_back(c);
        return true;
    }
    void endObject() override { stack_.pop_back(); }
    bool beginArray(std::string_view n, std::string_view item, std::size_t& count, bool optional,
                    bool* present) override {
        auto c = stack_.back().child(std::string(n).c_str());
        // A missing element resets an optional list through `present`, but a plain list keeps its
        // old entries.
        if (!c) {
            if (optional && present) *present = false;
            count = 0;
            return false;
        }
        // The range keeps a pointer to the name: it must outlive the loop.
        const std::string itemName(item);
        // Only children with the item name are counted, so others are skipped. Gathering them
        // first gives the count the caller needs for sizing its list and lets beginElement go by
        // index.
        std::vector<pugi::xml_node> entries;
        for (auto e : c.children(itemName.c_str())) entries.push_back(e);
        count = entries.size();
        lists_.push_back(std::move(entries));
        stack_.push_back(c);
        return true;
    }
    void beginElement(std::size_t i) override { stack_.push_back(lists_.back()[i]); }
    void endElement() override { stack_.pop_back(); }
    void endArray() override {
        lists_.pop_back();
        stack_.pop_back();
    }

private:
    // Tells a missing element from an empty one. An empty one gives "", which is a valid string
    // but makes number and bool fields throw.
    std::optional<std::string> value(std::string_view n) const {
        auto c = stack_.back().child(std::string(n).c_str());
        if (!c) return std::nullopt;
        return std::string(c.text().get());
    }
    static double real(const std::string& t, std::string_view n) {
        if (t == "NaN") return NAN;
        if (t == "INF" || t == "Infinity") return INFINITY;
        if (t == "-INF" || t == "-Infinity") return -INFINITY;
        double d = 0;
        const char* b = t.data();
        const char* e = b + t.size();
        // from_chars does not take a leading plus, so it is stepped over: "+1.5" reads as 1.5.
        if (b != e && *b == '+') ++b;
        auto [p, ec] = std::from_chars(b, e, d);
        // The whole text has to be used up, so "1.5x" and "1.5 " are both refused, as is a number
        // too large for a double.
        if (ec != std::errc() || p != e) throw RecordError(fmt::format("'{}' is not a number: {}", n, t));
        return d;
    }
    template <class T>
    static T integer(const std::string& t, std::string_view n) {
        T v{};
        // Stricter than the JSON side: "5.0" stops at the point and throws, and so does "+5". A
        // value that does not fit T is refused here too.
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc() || p != t.data() + t.size())
            throw RecordError(fmt::format("'{}' is not a whole number: {}", n, t));
        return v;
    }
    std::vector<pugi::xml_node> stack_;
    std::vector<std::vector<pugi::xml_node>> lists_;
};

}  // namespace

namespace detail {

std::string writeJson(const std::function<void(Fields&)>& visit, bool pretty) {
    JsonWriter w;
    visit(w);
    return pretty ? w.root.dump(4) : w.root.dump();
}

void readJson(std::string_view text, const std::function<void(Fields&)>& visit) {
    checkNesting(text, 64);
    Json j;
    try {
        j = Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        // Parser errors are rethrown as RecordError so that callers have one type to catch for bad
        // text.
        throw RecordError(std::string("not JSON: ") + e.what());
    }
    if (!j.is_object()) throw RecordError("the text is not a JSON object");
    JsonReader r(j);
    // Fields are stored as they are visited, so if a later one throws, the earlier ones already
    // hold new values. A caller that needs all or nothing should read into a fresh record.
    visit(r);
}

std::string writeXml(std::string_view root, const std::function<void(Fields&)>& visit) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    // Only a label: the encoding passed to save decides the actual bytes, so the two must agree.
    // Having a declaration node also keeps save from adding one of its own.
    decl.append_attribute("encoding") = "utf-8";
    auto r = doc.append_child(std::string(root).c_str());
    r.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    r.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    XmlWriter w(r);
    visit(w);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent | pugi::format_write_bom, pugi::encoding_utf8);
    return out.str();
}

void readXml(std::string_view text, std::string_view root, const std::function<void(Fields&)>& visit) {
    // The XML parser keeps its own stack, so depth needs no limit here.
    pugi::xml_document doc;
    // Detecting the encoding also takes care of the byte-order mark that writeXml puts in front.
    const auto res = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!res) throw RecordError(std::string("not XML: ") + res.description());
    auto r = doc.child(std::string(root).c_str());
    if (!r) throw RecordError(fmt::format("no <{}> element", root));
    XmlReader reader(r);
    visit(reader);
}

}  // namespace detail
}  // namespace engine
