/*
 * Builds C# source text by walking a model type's readable properties and joining strings.
 * GenerateWrapper and GenerateCopy share the helpers that list properties and turn system types
 * into keywords. The RewardItemModel methods only supply the type. The result is returned as text;
 * nothing is written to disk or compiled here.
 */
#include "tools/editor/ModelWrapperEditorHelper.h"

#include "client/models/RewardItemModel.h"
#include "engine/reflection/Type.h"

#include <cctype>
#include <map>
#include <vector>

namespace {

std::vector<const Engine::PropertyInfo*> PublicProperties(const Engine::Type& model)
{
    // The model's own properties first, in the order of its table, then inherited ones.
    std::vector<const Engine::PropertyInfo*> out;
    // Write-only properties are left out, since both generated texts read each property from the
    // source.
    for (const auto* p : model.GetProperties())
        if (p->CanRead()) out.push_back(p);
    return out;
}

// Lowers only the first letter: "ItemCount" becomes "itemCount". An empty name stays empty.
std::string FieldName(const std::string& property)
{
    std::string name = property;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

} // namespace

std::string ModelWrapperEditorHelper::TypeName(const Engine::Type& type)
{
    static const std::map<std::string, std::string> keywords = {
        {"System.Boolean", "bool"},  {"System.SByte", "sbyte"},     {"System.Byte", "byte"},
        {"System.Int16", "short"},   {"System.UInt16", "ushort"},   {"System.Int32", "int"},
        {"System.UInt32", "uint"},   {"System.Int64", "long"},      {"System.UInt64", "ulong"},
        {"System.Char", "char"},     {"System.Decimal", "decimal"}, {"System.Single", "float"},
        {"System.Double", "double"}, {"System.Object", "object"},   {"System.String", "string"}};
    // Looked up by full name, so a type called Int32 in another namespace keeps its own name.
    auto found = keywords.find(type.FullName());
    return found != keywords.end() ? found->second : type.Name();
}

std::string ModelWrapperEditorHelper::GenerateWrapper(const Engine::Type& model)
{
    const std::string m = model.Name();
    const std::string w = m + "Wrapper";
    std::string s;
    s += "public class " + w + " : BindableObject\n{\n";
    s += "    private " + m + " sourceModel;\n";
    s += "    private bool isDummySource;\n\n";
    s += "    public bool ValidSource => !isDummySource;\n";
    s += "    public " + m + " SourceModel => sourceModel;\n\n";
    // An int property Count gives "public int Count => sourceModel.Count;", which reads the
    // current source on each access.
    for (const auto* p : PublicProperties(model))
        s += "    public " + TypeName(p->DeclaredType()) + " " + p->Name() + " => sourceModel." + p->Name() + ";\n";
    // The generated constructor goes through ReplaceSource, so the first source is subscribed in
    // the same way as later ones.
    s += "\n    public " + w + "(" + m + " source)\n    {\n        ReplaceSource(source);\n    }\n\n";
    s += "    public void ReplaceSource(" + m + " source)\n    {\n";
    // The old source is unsubscribed before the swap; otherwise its changes would still reach the
    // wrapper.
    s += "        if (sourceModel != null) sourceModel.PropertyChanged -= OnSourcePropertyChanged;\n";
    // The flag must be taken before the next generated line replaces a null source with a new
    // dummy model. That line also requires the model to have a constructor without arguments.
    s += "        isDummySource = source == null;\n";
    s += "        sourceModel = source ?? new " + m + "();\n";
    s += "        sourceModel.PropertyChanged += OnSourcePropertyChanged;\n";
    // Any value may differ after a swap, so all properties are announced, not just one.
    s += "        NotifyAllPropertiesChanged();\n    }\n\n";
    s += "    private void OnSourcePropertyChanged(object sender, PropertyChangedEventArgs e)\n    {\n";
    s += "        NotifyPropertyChanged(e.PropertyName);\n    }\n}\n";
    return s;
}

std::string ModelWrapperEditorHelper::GenerateCopy(const Engine::Type& model)
{
    const std::string m = model.Name();
    const auto props = PublicProperties(model);
    std::string s;
    // An int property Count gives the field "private int count;" here and the line "count =
    // source.Count;" in CopyFrom below.
    for (const auto* p : props) s += "private " + TypeName(p->DeclaredType()) + " " + FieldName(p->Name()) + ";\n";
    s += "\npublic void CopyFrom(" + m + " source)\n{\n";
    for (const auto* p : props) s += "    " + FieldName(p->Name()) + " = source." + p->Name() + ";\n";
    s += "}\n";
    return s;
}

std::string ModelWrapperEditorHelper::GenerateRewardItemModelWrapper()
{
    return GenerateWrapper(Engine::Type::Of<Corvane::Zandrel::RewardItemModel>());
}

std::string ModelWrapperEditorHelper::GenerateRewardItemModelCopy()
{
    return GenerateCopy(Engine::Type::Of<Corvane::Zandrel::RewardItemModel>());
}
