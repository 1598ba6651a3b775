#pragma once
// Named values of the developer console: `print`, `expect`, `set`, `until` and `dump` reach
// the game through them. Each class registers its own names beside its code (a static
// `RegisterNames(NameRegistry&)`); an unregistered name is an error, never a silent 0.
//
// Two kinds of name:
//   Class.field         a process-wide value: a static, or a field of the class's live Instance
//   OBJECT.Class.field  a field of the component of class Class on the scene object OBJECT;
//                       the registry knows "Class.field" and how to find a Class on an object,
//                       the console finds the object.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace rl {

// ---- Text forms ----
// Ints in decimal, floats with up to 7 significant digits, bools as 1 or 0, vectors "x y z".
std::string FormatValue(int value);
std::string FormatValue(float value);
std::string FormatValue(double value);
std::string FormatValue(bool value);
std::string FormatValue(const std::string& value);
std::string FormatValue(Vector3 value);
std::string FormatValue(Vector2 value);
// Parses text into a value; false when it is not one. Numbers must be finite.
bool ParseValue(std::string_view text, int& out);
bool ParseValue(std::string_view text, float& out);
bool ParseValue(std::string_view text, double& out);
bool ParseValue(std::string_view text, bool& out);
bool ParseValue(std::string_view text, std::string& out);

class NameRegistry {
 public:
  using Getter = std::function<std::string()>;
  using Setter = std::function<bool(std::string_view)>;  // false: the text is not a value of it
  using FieldGetter = std::function<std::string(Component&)>;
  using FieldSetter = std::function<bool(Component&, std::string_view)>;
  using ClassFinder = Component* (*)(const GameObject&);  // the object's component of a class, or null

  // ---- Process-wide names ----
  void Add(std::string name, Getter get, Setter set = {});
  // A process-wide static field.
  template <class T>
  void AddStatic(std::string_view name, T* field) {
    Add(std::string(name), [field] { return FormatValue(*field); },
        [field](std::string_view text) { return ParseValue(text, *field); });
  }
  // A field of the component that `live()` returns ("none" while it returns null); the field
  // is also registered on the object (OBJECT.Class.field), as AddField does.
  template <class C, class T, class Live>
  void AddLiveField(std::string_view name, Live live, T C::*field) {
    AddField(name, field);
    Add(std::string(name),
        [live, field]() -> std::string {
          C* c = live();
          return c ? FormatValue(c->*field) : std::string("none");
        },
        [live, field](std::string_view text) {
          C* c = live();
          return c && ParseValue(text, c->*field);
        });
  }
  // A field of the live instance reached through a static handle (an AddLiveField).
  template <class C, class T>
  void AddInstanceField(std::string_view name, Ref<C>* instance, T C::*field) {
    AddLiveField(name, [instance] { return instance->get(); }, field);
  }

  // ---- Fields of components on named objects ----
  // `name` is "Class.field"; the class becomes known to FindClass as well.
  template <class C, class T>
  void AddField(std::string_view name, T C::*field) {
    AddComponentField(name, &ComponentOf<C>, [field](Component& c) { return FormatValue(static_cast<C&>(c).*field); },
                      [field](Component& c, std::string_view text) { return ParseValue(text, static_cast<C&>(c).*field); });
  }
  // The same for a field that C inherits: `&C::field` then names the base class, so C is given.
  template <class C, class T, class Owner>
  void AddFieldOf(std::string_view name, T Owner::*field) {
    static_assert(std::is_base_of_v<Owner, C>);
    AddField<C, T>(name, static_cast<T C::*>(field));
  }
  // A component class that `enabled.OBJECT.Class` and the fields find on an object.
  template <class C>
  void AddClass(std::string_view className) {
    AddClassFinder(className, &ComponentOf<C>);
  }

  // ---- Reading and writing ----
  bool Has(std::string_view name) const;
  std::optional<std::string> Get(std::string_view name) const;  // nullopt: not registered
  // Writes a value; the error says what went wrong ("not registered", "read-only", "not a value").
  bool Set(std::string_view name, std::string_view text, std::string* error);
  const std::map<std::string, std::pair<Getter, Setter>, std::less<>>& all() const { return names_; }

  // A registered component field "Class.field": its class, reading and writing.
  struct Field {
    ClassFinder find;
    FieldGetter get;
    FieldSetter set;
  };
  const Field* FindField(std::string_view classAndField) const;  // null: not registered
  ClassFinder FindClass(std::string_view className) const;      // null: not registered
  // Writes a component's field; the error is worded as Set's, naming `shownName`.
  static bool SetField(const Field& field, Component& component, std::string_view shownName, std::string_view text,
                       std::string* error);

 private:
  template <class C>
  static Component* ComponentOf(const GameObject& o) { return o.GetComponent<C>(); }
  void AddComponentField(std::string_view name, ClassFinder find, FieldGetter get, FieldSetter set);
  void AddClassFinder(std::string_view className, ClassFinder find);

  std::map<std::string, std::pair<Getter, Setter>, std::less<>> names_;
  std::map<std::string, Field, std::less<>> fields_;
  std::map<std::string, ClassFinder, std::less<>> classes_;
};

// The running engine's registry.
NameRegistry& Names();

}  // namespace rl
