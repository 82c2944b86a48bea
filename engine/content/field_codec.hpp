#pragma once
// How each kind of behaviour field is read from and written to JSON.
// Numbers, texts, flags, vectors, colours, references (a path of object names),
// arrays and nested records (types with a static describe(RecordBuilder<T>&)).
#include <nlohmann/json.hpp>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/field_context.hpp"
#include "engine/content/object_path.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/part.hpp"
#include "engine/scene/scene_object.hpp"

namespace eng {

using Json = nlohmann::json;

template <class T, class = void>
struct FieldCodec;

template <class R>
class RecordBuilder;

namespace detail {
inline bool readNumbers(const Json& j, FieldContext& ctx, float* out, int n, const char* what) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        ctx.fail(std::string("expected ") + what);
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            ctx.fail(std::string("expected ") + what);
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void read(const Json& j, FieldContext& ctx, bool& v) {
        if (j.is_boolean()) v = j.get<bool>();
        else ctx.fail("expected true or false");
    }
    static Json write(bool v) { return v; }
};

template <>
struct FieldCodec<int> {
    static void read(const Json& j, FieldContext& ctx, int& v) {
        // Read wide first, so a number too big for an int is a fault, not a wrapped value.
        if (!j.is_number_integer()) {
            ctx.fail("expected an integer");
            return;
        }
        const bool isUnsigned = j.is_number_unsigned();
        const long long wide = isUnsigned ? 0 : j.get<long long>();
        if (isUnsigned ? j.get<unsigned long long>() > unsigned(std::numeric_limits<int>::max())
                       : wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
            ctx.fail("expected an integer from " + std::to_string(std::numeric_limits<int>::min()) + " to " +
                     std::to_string(std::numeric_limits<int>::max()));
        else v = isUnsigned ? int(j.get<unsigned long long>()) : int(wide);
    }
    static Json write(int v) { return v; }
};

template <>
struct FieldCodec<float> {
    static void read(const Json& j, FieldContext& ctx, float& v) {
        if (j.is_number()) v = j.get<float>();
        else ctx.fail("expected a number");
    }
    static Json write(float v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void read(const Json& j, FieldContext& ctx, std::string& v) {
        if (j.is_string()) v = j.get<std::string>();
        else ctx.fail("expected a text");
    }
    static Json write(const std::string& v) { return v; }
};

// A text that may be null.
template <>
struct FieldCodec<std::optional<std::string>> {
    static void read(const Json& j, FieldContext& ctx, std::optional<std::string>& v) {
        if (j.is_null()) v.reset();
        else if (j.is_string()) v = j.get<std::string>();
        else ctx.fail("expected a text or null");
    }
    static Json write(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }
};

template <>
struct FieldCodec<Vec2> {
    static void read(const Json& j, FieldContext& ctx, Vec2& v) {
        float f[2];
        if (detail::readNumbers(j, ctx, f, 2, "[x, y]")) v = {f[0], f[1]};
    }
    static Json write(Vec2 v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
    static void read(const Json& j, FieldContext& ctx, Vec3& v) {
        float f[3];
        if (detail::readNumbers(j, ctx, f, 3, "[x, y, z]")) v = {f[0], f[1], f[2]};
    }
    static Json write(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Color> {
    static void read(const Json& j, FieldContext& ctx, Color& v) {
        float f[4];
        if (detail::readNumbers(j, ctx, f, 4, "[r, g, b, a]")) v = {f[0], f[1], f[2], f[3]};
    }
    static Json write(Color v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

// Reference to an object: a path of names from a root, or null.
template <>
struct FieldCodec<Ref<SceneObject>> {
    static void read(const Json& j, FieldContext& ctx, Ref<SceneObject>& v) {
        if (j.is_null()) { v = nullptr; return; }
        if (!j.is_string()) { ctx.fail("expected an object path or null"); return; }
        SceneObject* o = ctx.resolveObject(j.get<std::string>());
        if (!o) ctx.fail("no object at path \"" + j.get<std::string>() + "\"");
        v = o;
    }
    static Json write(const Ref<SceneObject>& v) { return v ? Json(pathOf(*v.get())) : Json(nullptr); }
};

// Reference to a part: the path of the object that carries it; its first part of that type.
template <class P>
struct FieldCodec<Ref<P>, std::enable_if_t<std::is_base_of_v<Part, P>>> {
    static void read(const Json& j, FieldContext& ctx, Ref<P>& v) {
        if (j.is_null()) { v = nullptr; return; }
        if (!j.is_string()) { ctx.fail("expected an object path or null"); return; }
        SceneObject* o = ctx.resolveObject(j.get<std::string>());
        if (!o) { ctx.fail("no object at path \"" + j.get<std::string>() + "\""); return; }
        P* p = o->get<P>();
        if (!p) ctx.fail("object \"" + j.get<std::string>() + "\" has no part of the required kind");
        v = p;
    }
    static Json write(const Ref<P>& v) { return v ? Json(pathOf(v.get()->object())) : Json(nullptr); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const Json& j, FieldContext& ctx, std::vector<T>& v) {
        if (!j.is_array()) { ctx.fail("expected an array"); return; }
        v.assign(j.size(), T{});
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.push("[" + std::to_string(i) + "]");
            FieldCodec<T>::read(j[i], ctx, v[i]);
            ctx.pop();
        }
    }
    static Json write(const std::vector<T>& v) {
        Json out = Json::array();
        for (const T& e : v) out.push_back(FieldCodec<T>::write(e));
        return out;
    }
};

// Nested data-only records.
template <class R>
struct FieldCodec<R, std::void_t<decltype(R::describe(std::declval<RecordBuilder<R>&>()))>> {
    static void read(const Json& j, FieldContext& ctx, R& v);
    static Json write(const R& v);
};

// Lists the members of a record for FieldCodec.
template <class R>
class RecordBuilder {
public:
    RecordBuilder(const Json* in, FieldContext* ctx, R* readTarget, const R* writeSource, Json* out)
        : in_(in), ctx_(ctx), target_(readTarget), source_(writeSource), out_(out) {}

    template <auto Member>
    void field(const char* name) {
        using T = std::remove_cvref_t<decltype(std::declval<R&>().*Member)>;
        if (out_) (*out_)[name] = FieldCodec<T>::write(source_->*Member);
        if (in_ && in_->contains(name)) {
            ctx_->push(std::string(".") + name);
            FieldCodec<T>::read((*in_)[name], *ctx_, target_->*Member);
            ctx_->pop();
        }
        if (in_) known_.push_back(name);
    }
    const std::vector<std::string>& known() const { return known_; }

private:
    const Json* in_;
    FieldContext* ctx_;
    R* target_;
    const R* source_;
    Json* out_;
    std::vector<std::string> known_;
};

template <class R>
void FieldCodec<R, std::void_t<decltype(R::describe(std::declval<RecordBuilder<R>&>()))>>::read(
    const Json& j, FieldContext& ctx, R& v) {
    if (!j.is_object()) { ctx.fail("expected a record"); return; }
    RecordBuilder<R> b(&j, &ctx, &v, nullptr, nullptr);
    R::describe(b);
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool found = false;
        for (const auto& k : b.known()) found = found || k == it.key();
        if (!found) ctx.fail("unknown member \"" + it.key() + "\"");
    }
}

template <class R>
Json FieldCodec<R, std::void_t<decltype(R::describe(std::declval<RecordBuilder<R>&>()))>>::write(
    const R& v) {
    Json out = Json::object();
    RecordBuilder<R> b(nullptr, nullptr, nullptr, &v, &out);
    R::describe(b);
    return out;
}

}  // namespace eng
