#pragma once
// Reflection: types, properties and methods reached by name at run time; boxed values.
//
// ---------------------------------------------------------------------------------------------
// HOW TO REGISTER AN ENUM (in the enum's own header; needs only engine/reflection/Enum.h)
//
//   #include "engine/reflection/Enum.h"
//   namespace Corvane::Zandrel {
//   ZANDREL_ENUM(ItemType, int32_t, (None, 0)(Currency, 1)(Advertisement, 2)(Wingman_Right, 13))
//   ZANDREL_FLAGS_ENUM(InputBlock, int32_t, (Dead, 1)(Settlement, 2)(Revive, 4))   // [Flags]
//   }
//   class Binding { public: ZANDREL_NESTED_ENUM(BindingMode, int32_t, (OneWay, 0)(TwoWay, 1)) };
//
//   Engine::EnumName(ItemType::Currency)            -> "Currency"  (empty view: not a member)
//   Engine::EnumToString(static_cast<ItemType>(99)) -> "99"
//   Engine::EnumToString(InputBlock::Dead | InputBlock::Revive) -> "Dead, Revive"
//   Engine::EnumParse<ItemType>("Currency")         -> ItemType::Currency; "1" -> Currency; "Nope" -> nullopt
//   Engine::Type::Of<ItemType>().FullName()         -> "Corvane.Zandrel.ItemType"
//
// HOW TO REGISTER A CLASS
//
//   // MyModel.h: the class derives (directly or not) from Engine::IReflectable
//   #include "engine/reflection/IReflectable.h"
//   class MyModel : public Corvane::BindableObject {
//   public:
//       ZANDREL_OBJECT(MyModel)                  // StaticType() and GetType() (exact run-time type)
//       int32_t Level() const;  void SetLevel(int32_t v);
//       const std::string& Name() const;
//       std::shared_ptr<Other> Child() const;     // object-valued: paths "Child.Name" walk it
//       void DrivenDo_Start();  void Hit(float damage);
//   };
//   // An interface or a plain record that is not an IReflectable uses ZANDREL_TYPE(IMyInterface).
//
//   // MyModel.cpp: one table, in the manner of _bind_methods
//   #include "engine/reflection/Type.h"
//   ZANDREL_REFLECT(MyModel, Corvane::BindableObject)   // base optional: ZANDREL_REFLECT(MyModel)
//   {
//       prop("Level", &MyModel::Level, &MyModel::SetLevel);
//       setting("maxLevel", &MyModel::maxLevel);         // a saved setting: prefab files hold it
//       prop("Name", &MyModel::Name);                     // read-only
//       prop("Child", &MyModel::Child);
//       prop("Twice", [](const MyModel& m) { return m.Level() * 2; });   // callables work too
//       method("DrivenDo_Start", &MyModel::DrivenDo_Start);
//       method("Hit", &MyModel::Hit);
//       implements<IMyInterface>();
//   }
//   // Also ZANDREL_REFLECT_INTERFACE(IMyInterface) { prop(...); } and ZANDREL_REFLECT_STRUCT(MyRecord) { ... }.
//   // A class with ToString() and/or operator== gets them used by Value automatically.
//
// USING IT
//   const Engine::Type& t = obj.GetType();                 // or Type::Of<MyModel>(), TypeRegistry::Find("MyModel")
//   const Engine::PropertyInfo* p = t.FindProperty("Level");   // exact, case-sensitive; null when missing
//   p->DeclaredType();  p->GetValue(obj);  p->SetValue(obj, Engine::Value(5));
//   t.FindMethod("Hit")->Invoke(obj, {Engine::Value(2.5f)});
//   Engine::Reflection::Invoke(obj, "DrivenDo_Start");     // unknown name: logged and skipped
//   Engine::ChangeType(Engine::Value("7"), Engine::Type::Of<int32_t>());   // Convert.h
//
// ENGINE COMPONENTS: Engine::Object is an IReflectable (Object, GameObject, Component, Behaviour
// are listed), so a component lists itself the same way:
//   class PlayerController : public Engine::MonoBehaviour { public: ZANDREL_OBJECT(PlayerController) ... };
//   ZANDREL_REFLECT(PlayerController, Engine::MonoBehaviour) { method("OnAdFinished", &PlayerController::OnAdFinished);
//   } gameObject.SendMessage("OnAdFinished", Engine::Value(1));   // SendMessage.h
//
// Notes:
//  - Object-valued properties: a std::shared_ptr<T> (T an IReflectable) boxes as an object
//    reference; an Engine::Ref<T> boxes as a weak handle that reads as null once the object is
//    destroyed; any other type boxes as a copy (Value::Kind::Boxed). Raw pointers are refused.
//  - A null Value written to a property (or passed as an argument) stores the type's default.
//  - setting() lists a property that is also a saved setting (PropertyInfo::IsSaved): what an editor
//    sets and prefab files hold (engine/PrefabJson.h). Binding targets, derived values and run-time
//    state stay prop(). A setting declared as Object names its saved form with .SavedAs<T>().
//  - Interfaces are plain abstract classes with ZANDREL_TYPE; they must NOT derive from
//    IReflectable (a class would then have two). An interface reached along two paths of a
//    class's bases must be a virtual base there, or casts to it are ambiguous.
//  - A class without its own ZANDREL_OBJECT reports its nearest listed base as its type.
//  - Registration runs on first use of the type, and at start-up for every linked table.
//  - Full names: "Namespace.Class" ('.' for namespaces, '+' before a nested enum's name);
//    built-ins are "System.Int32", "System.String", ..., "Engine.Vector3", "System.DateTime".
// ---------------------------------------------------------------------------------------------
#include "engine/reflection/Convert.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/IReflectable.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"
