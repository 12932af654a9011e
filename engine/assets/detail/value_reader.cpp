/*
 * Turns parsed JSON into typed values in memory, driven by the reflected description of each type.
 * ReadFields matches JSON keys to an object's fields and hands each value to ReadValue, which
 * switches on the value kind and calls itself for list elements and struct fields. References go
 * out to the caller's RefResolver, and FitReference converts what was found into the object,
 * component or asset the field wants. The Cursor travels through every reader, and a Cursor::Step
 * is opened before going into a key or element, so that a fault names the exact spot. Readers end
 * on at.Fail without returning a value, so they depend on Fail never coming back.
 */
#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/assets/detail/library.h"
#include "engine/assets/detail/value_io.h"
#include "engine/core/game_object.h"
#include "engine/core/json_text.h"
#include "engine/core/layers.h"

namespace engine::assets_detail {

namespace {

// __cxa_demangle returns a malloc'd buffer, hence the unique_ptr with std::free. When it reports a
// failure through status, the text passed in is used as it stands.
std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && out ? out.get() : mangled;
    // Game types read better without their namespaces.
    const auto colon = name.rfind("::");
    // Keeps what follows the last "::", so "engine::Weapon" becomes "Weapon"; a name without "::"
    // passes unchanged.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Prefers the registered type name, which is what files and other messages use, and falls back to
// the demangled C++ name for types the registry does not know.
std::string RefTypeName(std::type_index id) {
    if (id == typeid(GameObject)) return "object";
    if (const ObjectType* t = TypeRegistry::Get().Find(id)) return t->name;
    return Demangle(id.name());
}

// Tests for a component and a data asset before falling back to the plain object name, because
// either is also an Object and would otherwise be described as one. A component without a
// registered type shows as "?".
std::string NameOf(const Object& o) {
    if (auto* c = dynamic_cast<const Component*>(&o))
        return "component " + (c->GetType() ? c->GetType()->name : std::string("?")) + " of object \"" +
               c->GetObjectName() + "\"";
    if (auto* a = dynamic_cast<const DataAsset*>(&o)) return "data asset \"" + a->GetAssetPath() + "\"";
    return "object \"" + o.GetName() + "\"";
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    // An empty list still gives readable text, so a message never ends in "its operations: )".
    return out.empty() ? "(none)" : out;
}

std::string FieldNames(const ObjectType& type) {
    std::vector<std::string> names;
    for (const FieldInfo* f : type.AllFields()) names.push_back(f->name);
    return Join(names);
}

std::string OperationNames(const ObjectType& type) {
    std::vector<std::string> names;
    // Operations are stored per type, so the walk up the base chain is needed to list inherited
    // ones; the type's own come first.
    for (const ObjectType* t = &type; t; t = t->Base())
        for (const Operation& op : t->operations) names.push_back(op.name);
    return Join(names);
}

float ReadFloat(const Json& j, Cursor& at) {
    if (j.is_number()) {
        // Beyond the float range the conversion is undefined; infinity is written as text.
        const double d = j.get<double>();
        // The range is checked on the double before narrowing: 1e39 is a valid double but is
        // refused here. Whole numbers are accepted too, since is_number covers them.
        if (!FitsFloat(d))
            at.Fail("expected a number that fits a float (up to about 3.4e38), got " + Describe(j));
        return static_cast<float>(d);
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        // Only these two exact spellings are taken; other text, "NaN" included, falls through to
        // the fault at the end.
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    at.Fail("expected a number, got " + Describe(j));
}

// A file of the assets folder (empty for none); normalised, and refused when it is missing
// or leads out of the folder.
std::string ReadAssetPath(const Json& j, Cursor& at) {
    if (j.is_string() && j.get_ref<const std::string&>().empty()) return {};
    const std::string path = CheckedPath(j, at);
    try {
        // Called only for its check, and the result is dropped: the field stores the path from
        // CheckedPath, not the resolved one. The PathError is turned into a cursor fault so that
        // the message carries the place in the file.
        Library::Get().Resolve(path);
    } catch (const PathError& e) {
        at.Fail(e.what());
    }
    return path;
}

// The JSON library keeps non-negative whole numbers as unsigned and negative ones as signed, so
// each gets its own range check in its own 64-bit type. 2147483648 fails the first check and
// reaches the range message at the end, while 3.0 is stored as floating point and is refused as
// not whole.
std::int32_t ReadInt(const Json& j, Cursor& at) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return static_cast<std::int32_t>(v);
    } else if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(v);
    } else {
        at.Fail("expected a whole number, got " + Describe(j));
    }
    at.Fail("expected a whole number from -2147483648 to 2147483647, got " + j.dump());
}

template <int N>
glm::vec<N, float> ReadFloats(const Json& j, Cursor& at) {
    // Indexed by N, so the two empty entries only fill places 0 and 1; N must be 2, 3 or 4. The
    // list length has to match exactly: nothing is padded or cut.
    static const char* kExpected[] = {"", "", "a list of 2 numbers", "a list of 3 numbers", "a list of 4 numbers"};
    Expect(j.is_array() && j.size() == N, j, kExpected[N], at);
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) {
        Cursor::Step s(at, static_cast<std::size_t>(i));
        v[i] = ReadFloat(j[static_cast<std::size_t>(i)], at);
    }
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Negative marks a character that is not a hex digit; ParseHexColour tests for it before
    // combining the two halves.
    return -1;
}

// "#rrggbb" or "#rrggbbaa"; alpha 1 when left out.
bool ParseHexColour(const std::string& s, float out[4]) {
    // Only lengths 7 and 9 pass, which bounds the loop below to three or four pairs and keeps the
    // writes inside out[4].
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    out[3] = 1.0f;
    // Pair i sits at characters 1 + 2i and 2 + 2i. For "#ff8000" the pairs are 255, 128 and 0,
    // giving 1.0, about 0.502 and 0.0, and alpha keeps the 1 set above. A bad digit returns false
    // with earlier channels already written, so the caller must not use the output then.
    for (std::size_t i = 0; 1 + 2 * i < s.size(); ++i) {
        const int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        out[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return true;
}

// Accepts a list of numbers or hex text. Numbers in a list are not clamped, so channels above 1
// are kept. With three channels the alpha stays 1 from the initial values.
Color ReadColor(const Json& j, Cursor& at, bool withAlpha) {
    float c[4] = {1, 1, 1, 1};
    const char* expected = withAlpha ? "a colour: [r, g, b, a] or \"#rrggbbaa\"" : "a colour: [r, g, b] or \"#rrggbb\"";
    if (j.is_string()) {
        // ParseHexColour accepts the nine-character form as well, so the length is tested again to
        // refuse an alpha where the caller has no place for one.
        if (!ParseHexColour(j.get_ref<const std::string&>(), c) || (!withAlpha && j.get_ref<const std::string&>().size() != 7))
            at.Fail(std::string("expected ") + expected + ", got " + Describe(j));
    } else {
        Expect(j.is_array() && (j.size() == 3 || (withAlpha && j.size() == 4)), j, expected, at);
        for (std::size_t i = 0; i < j.size(); ++i) {
            Cursor::Step s(at, i);
            c[i] = ReadFloat(j[i], at);
        }
    }
    return Color{c[0], c[1], c[2], c[3]};
}

// Takes a layer name, or an index from 0 to Layers::kCount - 1. The result is used as a shift
// count by ReadLayerMask, so nothing outside that range may be returned.
int ReadLayer(const Json& j, Cursor& at) {
    if (j.is_string()) {
        const int layer = Layers::NameToLayer(j.get<std::string>());
        if (layer < 0) at.Fail("unknown layer \"" + j.get<std::string>() + "\" (layers: " + LayerNames() + ")");
        return layer;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v >= 0 && v < Layers::kCount) return static_cast<int>(v);
    }
    at.Fail("expected a layer name, got " + Describe(j));
}

LayerMask ReadLayerMask(const Json& j, Cursor& at) {
    if (j.is_string() && j.get_ref<const std::string&>() == "Everything") return LayerMask::All();
    Expect(j.is_array(), j, "a list of layer names or \"Everything\"", at);
    LayerMask mask;
    for (std::size_t i = 0; i < j.size(); ++i) {
        Cursor::Step s(at, i);
        // Each layer sets its own bit: layers 0 and 3 add 1 and 8. Naming a layer twice changes
        // nothing.
        mask.value |= 1u << ReadLayer(j[i], at);
    }
    return mask;
}

// Builds a new curve, so the caller's old keys are replaced rather than merged. A part left out of
// a key keeps the Keyframe default, and an empty list gives a curve without keys.
AnimationCurve ReadCurve(const Json& j, Cursor& at) {
    Expect(j.is_array(), j, "a curve: a list of keys { \"time\", \"value\", \"inTangent\", \"outTangent\" }", at);
    AnimationCurve curve;
    for (std::size_t i = 0; i < j.size(); ++i) {
        Cursor::Step s(at, i);
        const Json& k = j[i];
        Expect(k.is_object(), k, "a key { \"time\", \"value\", \"inTangent\", \"outTangent\" }", at);
        CheckKeys(k, {"time", "value", "inTangent", "outTangent"}, at);
        Keyframe key;
        WithKey(k, "time", at, [&](const Json& v) { key.time = ReadFloat(v, at); });
        WithKey(k, "value", at, [&](const Json& v) { key.value = ReadFloat(v, at); });
        WithKey(k, "inTangent", at, [&](const Json& v) { key.inTangent = ReadFloat(v, at); });
        WithKey(k, "outTangent", at, [&](const Json& v) { key.outTangent = ReadFloat(v, at); });
        // Compared with the key before it only, which is enough to keep the whole list ordered.
        // Equal times pass, so two keys may share one moment.
        if (!curve.keys.empty() && key.time < curve.keys.back().time) at.Fail("curve keys must be in time order");
        curve.keys.push_back(key);
    }
    return curve;
}

// Reads the keys of a gradient list, each with a time, in time order.
template <class Key, class ReadRest>
void ReadGradientKeys(const Json& j, const char* list, const char* valueKey, std::vector<Key>& out, Cursor& at,
                      ReadRest&& readValue) {
    // A list that is not written leaves `out` as the caller made it. The value is read through a
    // callback because colour and alpha keys differ only in that part.
    ForEachListed(j, list, "a list of keys", at, [&](const Json& k) {
        Expect(k.is_object(), k, "a key object", at);
        CheckKeys(k, {"time", valueKey}, at);
        Key key;
        WithKey(k, "time", at, [&](const Json& v) { key.time = ReadFloat(v, at); });
        WithKey(k, valueKey, at, [&](const Json& v) { readValue(key, v); });
        // The same rule as in ReadCurve: equal times are allowed, going back is not.
        if (!out.empty() && key.time < out.back().time) at.Fail("gradient keys must be in time order");
        out.push_back(key);
    });
}

Gradient ReadGradient(const Json& j, Cursor& at) {
    Expect(j.is_object(), j, "a gradient { \"mode\", \"colourKeys\", \"alphaKeys\" }", at);
    CheckKeys(j, {"mode", "colourKeys", "alphaKeys"}, at);
    // Starts from a default gradient, so parts left out return to their defaults; they do not keep
    // what the field held before, unlike the fields of a reflected struct.
    Gradient g;
    WithKey(j, "mode", at, [&](const Json& mode) {
        if (mode == "Blend") g.mode = GradientMode::Blend;
        else if (mode == "Fixed") g.mode = GradientMode::Fixed;
        else at.Fail("expected \"Blend\" or \"Fixed\", got " + Describe(mode));
    });
    ReadGradientKeys(j, "colourKeys", "colour", g.colourKeys, at, [&](GradientColourKey& key, const Json& v) {
        // Read without alpha, so "#rrggbbaa" and four-number lists are refused here; opacity
        // belongs to the separate alphaKeys list.
        const Color c = ReadColor(v, at, false);
        key.colour = {c.r, c.g, c.b};
    });
    ReadGradientKeys(j, "alphaKeys", "alpha", g.alphaKeys, at,
                     [&](GradientAlphaKey& key, const Json& v) { key.alpha = ReadFloat(v, at); });
    return g;
}

// The words are made to fit ReadBinding's sentence "operation ... needs ... argument", article
// included.
const char* ArgumentKindName(EventArgument::Kind k) {
    switch (k) {
        case EventArgument::Kind::None: return "no";
        case EventArgument::Kind::Int: return "a whole-number";
        case EventArgument::Kind::Float: return "a number";
        case EventArgument::Kind::Bool: return "a true/false";
        case EventArgument::Kind::String: return "a string";
        case EventArgument::Kind::Object: return "a reference";
    }
    return "an";
}

// Works in a fixed order: the operation name, then the target, then the argument. The name helps
// choose the target component, and the operation found on that component decides what type the
// argument must have.
EventBinding ReadBinding(const Json& j, Cursor& at, RefResolver& refs) {
    Expect(j.is_object(), j, "a binding { \"target\", \"operation\", \"argument\" }", at);
    CheckKeys(j, {"target", "operation", "argument"}, at);
    EventBinding b;
    const auto op = j.find("operation");
    if (op == j.end() || !op->is_string()) at.Fail("a binding needs \"operation\": the name of an operation");
    b.operation = op->get<std::string>();
    const auto target = j.find("target");
    if (target == j.end()) at.Fail("a binding needs a \"target\" component");
    const Operation* operation = nullptr;
    // "target" must be written, but may be null for a binding that points at nothing; `operation`
    // then stays null and the early return below is taken.
    if (!target->is_null()) {
        Cursor::Step s(at, "target");
        // The request carries a view of b.operation, not a copy, so that string must stay
        // unchanged until Resolve returns. With the name given, an object reference can settle on
        // the first component that has the operation.
        RefRequest request{RefRequest::Want::Component, nullptr, b.operation};
        // The cast has no run-time check; it relies on the resolver honouring Want::Component, as
        // FitReference does.
        auto* c = static_cast<Component*>(refs.Resolve(*target, request, at));
        b.target = Handle<Component>(c);
        operation = c->GetType()->FindOperation(b.operation);
    }
    const auto arg = j.find("argument");
    if (!operation) {
        // A binding whose target is gone keeps its name and argument as written.
        if (arg != j.end()) at.Fail("a binding without a target takes no argument");
        return b;
    }
    // The kind comes from the operation's declaration, never from the JSON, so a number written
    // for a string argument is a fault and is not converted.
    b.argument.kind = operation->argument;
    if (operation->argument == EventArgument::Kind::None) {
        // A null argument counts as none for an operation that takes nothing.
        if (arg != j.end() && !arg->is_null()) {
            Cursor::Step s(at, "argument");
            at.Fail("operation " + b.operation + " takes no argument");
        }
        return b;
    }
    // A missing argument is a fault even for a reference; an empty reference has to be written as
    // null, which the Object case accepts.
    if (arg == j.end())
        at.Fail("operation " + b.operation + " needs " + ArgumentKindName(operation->argument) + " argument");
    Cursor::Step s(at, "argument");
    switch (operation->argument) {
        case EventArgument::Kind::Int: b.argument.intValue = ReadInt(*arg, at); break;
        case EventArgument::Kind::Float: b.argument.floatValue = ReadFloat(*arg, at); break;
        case EventArgument::Kind::Bool:
            Expect(arg->is_boolean(), *arg, "true or false", at);
            b.argument.boolValue = arg->get<bool>();
            break;
        case EventArgument::Kind::String:
            Expect(arg->is_string(), *arg, "a string", at);
            b.argument.stringValue = arg->get<std::string>();
            break;
        case EventArgument::Kind::Object:
            if (!arg->is_null())
                b.argument.objectValue = Handle<Object>(refs.Resolve(*arg, RefRequest{RefRequest::Want::Any, nullptr, {}}, at));
            break;
        case EventArgument::Kind::None: break;
    }
    return b;
}

}  // namespace

void Expect(bool ok, const Json& j, const char* expected, Cursor& at) {
    if (!ok) at.Fail(std::string("expected ") + expected + ", got " + Describe(j));
}

// Expects `j` to be an object already, since iterator keys exist only for objects; callers in this
// file check that first. Unknown keys are faults, so a misspelt name cannot be skipped silently.
void CheckKeys(const Json& j, std::initializer_list<std::string_view> allowed, Cursor& at) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (auto a : allowed) known = known || it.key() == a;
        if (!known) {
            std::vector<std::string> names(allowed.begin(), allowed.end());
            // Moves the cursor onto the offending key, so that the fault points at it and not at
            // the object around it.
            Cursor::Step s(at, it.key());
            at.Fail("unknown key \"" + it.key() + "\" (expected one of " + Join(names) + ")");
        }
    }
}

// For references the name is that of the type referred to, not of the handle; the remaining kinds
// use their own stored name.
std::string TypeNameOf(const ValueType& t) {
    switch (t.kind) {
        case ValueKind::Enum:
        case ValueKind::Struct: return Demangle(t.name.c_str());
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef:
        case ValueKind::AssetRef: return RefTypeName(t.refType);
        default: return t.name;
    }
}

std::string LayerNames() {
    std::vector<std::string> names;
    for (int i = 0; i < Layers::kCount; ++i)
        if (!Layers::LayerToName(i).empty()) names.push_back(Layers::LayerToName(i));
    return Join(names);
}

// Works in two stages: an explicit "component" name first narrows `found` to one component, then
// the request converts between object and component as needed. `go` and `comp` say which of the
// two `found` is, and both are null for a data asset.
Object* FitReference(Object* found, const Json* component, const RefRequest& request, Cursor& at) {
    auto* go = dynamic_cast<GameObject*>(found);
    auto* comp = dynamic_cast<Component*>(found);
    if (component) {
        Expect(component->is_string(), *component, "a component type name", at);
        const std::string& name = component->get_ref<const std::string&>();
        const ObjectType* type = TypeRegistry::Get().Find(name);
        if (!type || type->kind != ObjectType::Kind::Component) at.Fail("unknown component type \"" + name + "\"");
        // A reference that names a component stands for its object here, so "component" can pick a
        // sibling on the same object.
        if (comp) go = comp->GetGameObject();
        if (!go) at.Fail("\"component\" needs an object or component reference, got " + NameOf(*found));
        comp = nullptr;
        // The first live component of that type or of one derived from it wins, in the object's
        // component order.
        for (const auto& c : go->GetAllComponents())
            if (!c->IsDestroyed() && c->GetType() && c->GetType()->IsA(*type)) {
                comp = c.get();
                break;
            }
        if (!comp) at.Fail("object \"" + go->GetName() + "\" has no " + name + " component");
        // From here on the reference counts as a component. If `go` stayed set, the Component case
        // below would search the object again and could replace the one named explicitly.
        go = nullptr;
        found = comp;
    }
    using Want = RefRequest::Want;
    switch (request.want) {
        case Want::Object:
            // A component given where an object is wanted is replaced by the object it sits on.
            if (comp) found = comp->GetGameObject();
            else if (!go) at.Fail("expected an object reference, got " + NameOf(*found));
            break;
        case Want::Component:
            if (go) {
                Component* pick = nullptr;
                for (const auto& c : go->GetAllComponents()) {
                    if (c->IsDestroyed()) continue;
                    // With an operation name the test is whether the component's type has that
                    // operation; otherwise it is whether the field's type accepts the component.
                    // For a field of type Weapon, an object reference thus becomes its first live
                    // Weapon.
                    const bool fits = !request.operation.empty()
                                          ? c->GetType() && c->GetType()->FindOperation(request.operation)
                                          : (!request.type || request.type->accepts(c.get()));
                    if (fits) {
                        pick = c.get();
                        break;
                    }
                }
                if (!pick) {
                    if (!request.operation.empty())
                        at.Fail("no component of object \"" + go->GetName() + "\" has the operation " +
                                std::string(request.operation));
                    at.Fail("object \"" + go->GetName() + "\" has no " + TypeNameOf(*request.type) + " component");
                }
                found = pick;
            } else if (!comp) {
                at.Fail("expected a component reference, got " + NameOf(*found));
            } else if (!request.operation.empty() && !comp->GetType()->FindOperation(request.operation)) {
                at.Fail(comp->GetType()->name + " has no operation " + std::string(request.operation) +
                        " (its operations: " + OperationNames(*comp->GetType()) + ")");
            }
            break;
        case Want::Asset:
            if (!dynamic_cast<DataAsset*>(found))
                at.Fail("expected a data asset { \"asset\": path }, got " + NameOf(*found));
            break;
        case Want::Any: break;
    }
    // The last check covers every path above, including a component reached by an explicit type
    // name that the field cannot hold. Event arguments bring no type and skip it.
    if (request.type && request.type->accepts && !request.type->accepts(found))
        at.Fail("expected a " + TypeNameOf(*request.type) + ", got " + NameOf(*found));
    return found;
}

// `dst` must really point at a value of type `t`: the casts follow t.kind and are not checked.
// Lists, event lists and structs are filled in place, so a fault halfway leaves the parts read
// before it already changed.
void ReadValue(const ValueType& t, void* dst, const Json& j, Cursor& at, RefResolver& refs) {
    switch (t.kind) {
        case ValueKind::Bool:
            Expect(j.is_boolean(), j, "true or false", at);
            *static_cast<bool*>(dst) = j.get<bool>();
            break;
        case ValueKind::Int: *static_cast<std::int32_t*>(dst) = ReadInt(j, at); break;
        case ValueKind::Float: *static_cast<float*>(dst) = ReadFloat(j, at); break;
        case ValueKind::String:
            Expect(j.is_string(), j, "a string", at);
            *static_cast<std::string*>(dst) = j.get<std::string>();
            break;
        case ValueKind::Enum: {
            if (j.is_string()) {
                for (const EnumEntry& e : t.enumEntries)
                    if (e.name == j.get_ref<const std::string&>()) {
                        t.setEnum(dst, e.value);
                        // Success leaves the function here; whatever gets past the loop, numbers
                        // included, ends in the fault below, because enums are read by name only.
                        return;
                    }
            }
            std::vector<std::string> names;
            for (const EnumEntry& e : t.enumEntries) names.push_back(e.name);
            at.Fail("expected a " + TypeNameOf(t) + ": one of " + Join(names) + ", got " + Describe(j));
        }
        case ValueKind::Vec2: *static_cast<Vec2*>(dst) = ReadFloats<2>(j, at); break;
        case ValueKind::Vec3: *static_cast<Vec3*>(dst) = ReadFloats<3>(j, at); break;
        case ValueKind::Vec4: *static_cast<Vec4*>(dst) = ReadFloats<4>(j, at); break;
        // A rotation is written as three Euler angles and converted, so a four-number quaternion
        // is refused by the list length.
        case ValueKind::Quat: *static_cast<Quat*>(dst) = EulerToQuat(ReadFloats<3>(j, at)); break;
        case ValueKind::Color: *static_cast<Color*>(dst) = ReadColor(j, at, true); break;
        case ValueKind::LayerMask: *static_cast<LayerMask*>(dst) = ReadLayerMask(j, at); break;
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef:
        case ValueKind::AssetRef: {
            auto& handle = *static_cast<HandleBase*>(dst);
            // Null empties the handle here, which keeps the resolver's rule that it never sees a
            // null.
            if (j.is_null()) {
                handle.Reset();
                break;
            }
            const auto want = t.kind == ValueKind::ObjectRef      ? RefRequest::Want::Object
                              : t.kind == ValueKind::ComponentRef ? RefRequest::Want::Component
                                                                  : RefRequest::Want::Asset;
            handle = HandleBase(refs.Resolve(j, RefRequest{want, &t, {}}, at));
            break;
        }
        case ValueKind::Curve: *static_cast<AnimationCurve*>(dst) = ReadCurve(j, at); break;
        case ValueKind::Gradient: *static_cast<Gradient*>(dst) = ReadGradient(j, at); break;
        case ValueKind::EventList: {
            Expect(j.is_array(), j, "an event list: a list of bindings", at);
            auto& list = *static_cast<EventList*>(dst);
            // Bindings are appended below, so the old ones must go first or reading would add to
            // them.
            list.bindings.clear();
            for (std::size_t i = 0; i < j.size(); ++i) {
                Cursor::Step s(at, i);
                list.bindings.push_back(ReadBinding(j[i], at, refs));
            }
            break;
        }
        case ValueKind::List: {
            Expect(j.is_array(), j, "a list", at);
            // A list is replaced whole: no element keeps a value from before.
            t.listResize(dst, 0);
            // Shrinking to zero first matters for lists of structs: resizing three old elements
            // straight to two would leave both with old values in the fields the JSON does not
            // write.
            t.listResize(dst, j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                Cursor::Step s(at, i);
                ReadValue(*t.element, t.listAt(dst, i), j[i], at, refs);
            }
            break;
        }
        case ValueKind::Struct: {
            Expect(j.is_object(), j, ("a " + TypeNameOf(t) + " record { ... }").c_str(), at);
            // Runs over the keys written, not over the struct's fields, which is why fields left
            // out keep their value and unknown names are caught.
            for (auto it = j.begin(); it != j.end(); ++it) {
                const FieldInfo* field = nullptr;
                for (const FieldInfo& f : t.fields)
                    if (f.name == it.key()) field = &f;
                Cursor::Step s(at, it.key());
                if (!field) {
                    std::vector<std::string> names;
                    for (const FieldInfo& f : t.fields) names.push_back(f.name);
                    at.Fail(TypeNameOf(t) + " has no field \"" + it.key() + "\" (its fields: " + Join(names) + ")");
                }
                // Goes one level deeper with the field's own type, so structs and lists may nest
                // to the depth their types describe.
                ReadValue(*field->type, field->Get(dst), it.value(), at, refs);
            }
            break;
        }
    }
}

// Used for a whole object or component: only the fields named in the JSON are touched, and an
// unknown name is a fault that lists the known ones.
void ReadFields(const ObjectType& type, Object* owner, const Json& fields, Cursor& at, RefResolver& refs) {
    Expect(fields.is_object(), fields, "an object of field values { \"name\": value }", at);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        Cursor::Step s(at, it.key());
        const FieldInfo* field = type.FindField(it.key());
        if (!field)
            at.Fail(type.name + " has no field \"" + it.key() + "\" (its fields: " + FieldNames(type) + ")");
        // Asset paths are held as strings, but must skip the plain string case in ReadValue so
        // that ReadAssetPath can normalise the path and refuse one that does not resolve.
        if (field->isAssetPath) {
            *static_cast<std::string*>(field->Get(static_cast<void*>(owner))) = ReadAssetPath(it.value(), at);
            continue;
        }
        ReadValue(*field->type, field->Get(static_cast<void*>(owner)), it.value(), at, refs);
    }
}

}  // namespace engine::assets_detail
