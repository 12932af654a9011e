/*
 * Turns live engine values into JSON, steered by run-time type descriptions. WriteFields walks an
 * object's fields and hands each to WriteValue, which switches on the kind and calls itself for
 * list elements and struct fields. The RefNamer passed down through these calls supplies what is
 * written for a referenced object. ForEachReference walks lists, structs and event lists in the
 * same way, but reports the objects they refer to and writes nothing. A value that cannot be
 * stored throws LoadError, and WriteFields adds the type and field name to it.
 */
#include <charconv>
#include <cmath>

#include "engine/assets/detail/value_io.h"
#include "engine/core/component.h"
#include "engine/core/layers.h"

namespace engine::assets_detail {

namespace {

// The shortest text that reads back as the same float, so that 0.1f is written "0.1"
// and not "0.10000000149011612".
Json FloatJson(float f) {
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    if (std::isnan(f)) throw LoadError("NaN cannot be stored in a file");
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = 0.0;
    // Parsing the short text as a double gives the double nearest to 0.1. Widening f directly
    // would carry the float's rounding error into the file.
    std::from_chars(buf, end, d);
    return d;
}

template <int N>
Json FloatsJson(const glm::vec<N, float>& v) {
    Json out = Json::array();
    for (int i = 0; i < N; ++i) out.push_back(FloatJson(v[i]));
    return out;
}

Json LayerJson(int layer) {
    const std::string& name = Layers::LayerToName(layer);
    // A layer without a name is written as its index, so a nameless layer 5 becomes the number 5.
    return name.empty() ? Json(layer) : Json(name);
}

Json ColourJson(const Color& c) {
    return Json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
}

Json CurveJson(const AnimationCurve& curve) {
    Json keys = Json::array();
    for (const Keyframe& k : curve.keys)
        keys.push_back({{"time", FloatJson(k.time)},
                        {"value", FloatJson(k.value)},
                        {"inTangent", FloatJson(k.inTangent)},
                        {"outTangent", FloatJson(k.outTangent)}});
    return keys;
}

Json GradientJson(const Gradient& g) {
    Json colours = Json::array(), alphas = Json::array();
    for (const auto& k : g.colourKeys)
        colours.push_back({{"time", FloatJson(k.time)}, {"colour", FloatsJson<3>(k.colour)}});
    for (const auto& k : g.alphaKeys) alphas.push_back({{"time", FloatJson(k.time)}, {"alpha", FloatJson(k.alpha)}});
    // Any mode other than Fixed is written as "Blend".
    return {{"mode", g.mode == GradientMode::Fixed ? "Fixed" : "Blend"}, {"colourKeys", colours}, {"alphaKeys", alphas}};
}

Json EventListJson(const EventList& list, RefNamer& refs) {
    Json out = Json::array();
    for (const EventBinding& b : list.bindings) {
        Json binding;
        const Component* target = b.target.Get();
        binding["target"] = target ? refs.Name(*target, true) : Json(nullptr);
        binding["operation"] = b.operation;
        // None adds no "argument" key at all, which keeps it distinct from an Object argument
        // whose object is gone, written as null.
        switch (b.argument.kind) {
            case EventArgument::Kind::None: break;
            case EventArgument::Kind::Int: binding["argument"] = b.argument.intValue; break;
            case EventArgument::Kind::Float: binding["argument"] = FloatJson(b.argument.floatValue); break;
            case EventArgument::Kind::Bool: binding["argument"] = b.argument.boolValue; break;
            case EventArgument::Kind::String: binding["argument"] = b.argument.stringValue; break;
            case EventArgument::Kind::Object: {
                const Object* o = b.argument.objectValue.GetObject();
                binding["argument"] = o ? refs.Name(*o, false) : Json(nullptr);
                break;
            }
        }
        // A binding whose target is gone was read without knowing its argument's kind.
        if (!target) binding.erase("argument");
        out.push_back(std::move(binding));
    }
    return out;
}

}  // namespace

// Euler angles to a ten-thousandth of a degree: a turn written as 10 reads back as
// 9.999998 after the trip through a quaternion, and rounding keeps the file (and every
// later save of it) saying 10.
Json EulerJson(const Vec3& degrees) {
    Json out = Json::array();
    for (int i = 0; i < 3; ++i) {
        // 9.999998 becomes 99999.98, rounds to 100000 and divides back to 10.
        float d = std::round(degrees[i] * 1e4f) / 1e4f;
        // Negative zero also compares equal to 0, so a tiny negative angle is written as 0 and not
        // -0. A full turn of 360 becomes 0 too, giving one spelling for the same rotation.
        if (d == 0.0f || d == 360.0f) d = 0.0f;
        out.push_back(FloatJson(d));
    }
    return out;
}

// `src` must point to a value of the C++ type that t.kind stands for, because the casts from void
// are unchecked.
Json WriteValue(const ValueType& t, const void* src, RefNamer& refs) {
    switch (t.kind) {
        case ValueKind::Bool: return *static_cast<const bool*>(src);
        case ValueKind::Int: return *static_cast<const std::int32_t*>(src);
        case ValueKind::Float: return FloatJson(*static_cast<const float*>(src));
        case ValueKind::String: return *static_cast<const std::string*>(src);
        case ValueKind::Enum: {
            const std::int64_t v = t.getEnum(src);
            if (const char* name = t.EnumName(v)) return name;
            throw LoadError("value " + std::to_string(v) + " of " + TypeNameOf(t) + " has no name to write");
        }
        case ValueKind::Vec2: return FloatsJson<2>(*static_cast<const Vec2*>(src));
        case ValueKind::Vec3: return FloatsJson<3>(*static_cast<const Vec3*>(src));
        case ValueKind::Vec4: return FloatsJson<4>(*static_cast<const Vec4*>(src));
        case ValueKind::Quat: return EulerJson(QuatToEuler(*static_cast<const Quat*>(src)));
        case ValueKind::Color: return ColourJson(*static_cast<const Color*>(src));
        case ValueKind::LayerMask: {
            const LayerMask mask = *static_cast<const LayerMask*>(src);
            // Tested before the loop so that a full mask is one word and not a list of every
            // layer. A mask with no layers gives an empty array.
            if (mask == LayerMask::All()) return "Everything";
            Json out = Json::array();
            for (int i = 0; i < Layers::kCount; ++i)
                if (mask.Includes(i)) out.push_back(LayerJson(i));
            return out;
        }
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef:
        case ValueKind::AssetRef: {
            // The void pointer is cast straight to HandleBase, so that base has to sit at the
            // start of every handle type stored in a field. A handle with no object is written as
            // null.
            const Object* o = static_cast<const HandleBase*>(src)->GetObject();
            return o ? refs.Name(*o, false) : Json(nullptr);
        }
        case ValueKind::Curve: return CurveJson(*static_cast<const AnimationCurve*>(src));
        case ValueKind::Gradient: return GradientJson(*static_cast<const Gradient*>(src));
        case ValueKind::EventList: return EventListJson(*static_cast<const EventList*>(src), refs);
        case ValueKind::List: {
            Json out = Json::array();
            const std::size_t n = t.listSize(src);
            // listAt takes a non-const pointer, hence the const_cast; the element is only read
            // here.
            for (std::size_t i = 0; i < n; ++i) out.push_back(WriteValue(*t.element, t.listAt(const_cast<void*>(src), i), refs));
            return out;
        }
        case ValueKind::Struct: {
            Json out = Json::object();
            for (const FieldInfo& f : t.fields) out[f.name] = WriteValue(*f.type, f.Get(src), refs);
            return out;
        }
    }
    return nullptr;
}

Json WriteFields(const ObjectType& type, const Object* owner, RefNamer& refs) {
    Json out = Json::object();
    for (const FieldInfo* f : type.AllFields()) {
        try {
            out[f->name] = WriteValue(*f->type, f->Get(static_cast<const void*>(owner)), refs);
        } catch (const LoadError& e) {
            // The first field that fails ends the whole write. The prefix names only the object's
            // own field, as in "Lamp.range: NaN cannot be stored in a file"; a fault deep inside a
            // struct or list is reported under that outer field.
            throw LoadError(type.name + "." + f->name + ": " + e.what());
        }
    }
    return out;
}

// Calls fn for each live reference inside the value and skips empty ones. It does not go on into
// the objects it finds, so objects that refer to each other cause no endless walk. An object
// referred to twice is passed twice.
void ForEachReference(const ValueType& t, const void* v, const std::function<void(const Object*)>& fn) {
    switch (t.kind) {
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef:
        case ValueKind::AssetRef:
            if (const Object* o = static_cast<const HandleBase*>(v)->GetObject()) fn(o);
            break;
        case ValueKind::EventList:
            for (const EventBinding& b : static_cast<const EventList*>(v)->bindings) {
                if (b.target) fn(b.target.Get());
                // The argument's object is looked at whatever argument.kind says, and also when
                // the target is gone.
                if (const Object* o = b.argument.objectValue.GetObject()) fn(o);
            }
            break;
        case ValueKind::List: {
            const std::size_t n = t.listSize(v);
            for (std::size_t i = 0; i < n; ++i) ForEachReference(*t.element, t.listAt(const_cast<void*>(v), i), fn);
            break;
        }
        case ValueKind::Struct:
            for (const FieldInfo& f : t.fields) ForEachReference(*f.type, f.Get(v), fn);
            break;
        default: break;
    }
}

}  // namespace engine::assets_detail
