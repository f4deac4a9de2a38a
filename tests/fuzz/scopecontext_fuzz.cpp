// Fuzz target of the localisation scope context: any bytes cut into a text, the texts of two fake people
// and a chosen name, expanded against a small world of fakes, also from a script scope and through a copy.
// Nothing may crash, hang or grow without bound.
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/support/scopefakes.h"

namespace {

// Parts separated by NUL bytes; missing parts are empty.
std::string_view ScopeFuzzPart(std::string_view& rest)
{
    const size_t end = rest.find('\0');
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CFakeScopeServices services;
    static bool installed = false;
    if (!installed) {
        InstallScopeFakes();
        CLocalizationScopeContext::SetGameServices(&services);
        services.m_Custom["CustomSet"] = "[Root.GetText]|[Root.Liege.GetFirstName]";
        installed = true;
    }
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string text(ScopeFuzzPart(rest));
    SFakePerson lord{std::string(ScopeFuzzPart(rest)), std::string(ScopeFuzzPart(rest))};
    SFakePerson vassal{std::string(ScopeFuzzPart(rest)), std::string(ScopeFuzzPart(rest))};
    lord.liege = &lord;
    vassal.liege = &lord;
    vassal.spouse = size % 2 == 0 ? &lord : nullptr;
    SFakePlace place{std::string(ScopeFuzzPart(rest))};
    services.m_Places["d_place"] = &place;

    CLocalizationScopeContext context;
    context.SetObject(SCOPE_KIND_CHARACTER, &vassal);
    CString output;
    context.Expand(output, text, 0);
    if (output.size() > size_t(CLocalizationScopeContext::MaxExpansionLength))
        __builtin_trap();

    CScope scope;
    scope.m_Person = &vassal;
    CLocalizationScopeContext fromScope;
    fromScope.SetScope(scope);
    CLocalizationScopeContext copy(fromScope);
    copy.Expand(output, text, 0);
    if (output.size() > size_t(CLocalizationScopeContext::MaxExpansionLength))
        __builtin_trap();
    services.m_Places.clear();
    return 0;
}
