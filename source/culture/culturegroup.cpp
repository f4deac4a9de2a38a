// CCultureGroup: its names, graphical cultures and the shared null group.
#include "source/culture/culturegroup.h"

#include <algorithm>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/culture/culturedatabase.h"
#include "source/culture/graphicalculturetypedatabase.h"
#include "source/main/gamelogchannel.h"

namespace {
class CNullCultureGroup : public CCultureGroup
{
public:
    CNullCultureGroup() : CCultureGroup("noculturegroup", 0) {}
    bool IsValid() const override { return false; }
};

bool IsKnownGraphicalCulture(const CString& key)
{
    for (const auto& entry : CGraphicalCultureTypeDatabase::Instance().GetEntries()) {
        if (entry->GetName() == key)
            return true;
    }
    return false;
}

int32_t OpinionToken(const CString& key)
{
    try {
        return int32_t(GetOrAddTokenId(key + "_opinion"));
    } catch (const std::runtime_error&) {
        // No room left for another word: the opinion key is simply unknown to scripts.
        return 0;
    }
}
}  // namespace

std::vector<CString> DefaultGraphicalCultures()
{
    if (IsKnownGraphicalCulture("westerngfx"))
        return {CString("westerngfx")};
    return {};
}

void LogDeprecatedGraphicalCulture(int32_t keyword, const CString& key, bool group)
{
    const char* name = keyword == KW_graphical_culture          ? "graphical_culture"
                       : keyword == KW_second_graphical_culture ? "second_graphical_culture"
                                                                : "unit_graphical_culture";
    LOG_LINE(LOG_ERROR) << name << " used for specifying graphical cultures for " << key
                        << (group ? " culture group. Use graphical_cultures instead!"
                                  : " culture. Use graphical_cultures instead!")
                        << std::endl;
}

bool ReadGraphicalCultureKey(CParser& parser, int32_t key, const CString& owner, bool group, std::vector<CString>& list,
                             std::vector<CString>& unitList)
{
    switch (key) {
    case KW_graphical_cultures:
    case KW_unit_graphical_cultures: {
        std::vector<CString>& target = key == KW_graphical_cultures ? list : unitList;
        std::vector<CString> words;
        parser.ReadStringList(words);
        target.clear();
        for (const CString& word : words) {
            if (IsKnownGraphicalCulture(word))
                target.push_back(word);
        }
        return true;
    }
    case KW_graphical_culture:
    case KW_unit_graphical_culture: {
        std::vector<CString>& target = key == KW_graphical_culture ? list : unitList;
        CString word;
        parser.ReadString(word);
        target.clear();
        LogDeprecatedGraphicalCulture(key, owner, group);
        if (IsKnownGraphicalCulture(word))
            target.push_back(word);
        return true;
    }
    case KW_second_graphical_culture: {
        CString word;
        parser.ReadString(word);
        LogDeprecatedGraphicalCulture(key, owner, group);
        if (IsKnownGraphicalCulture(word))
            list.push_back(word);
        return true;
    }
    default:
        return false;
    }
}

CCultureGroup::CCultureGroup(const CString& key, int32_t number)
    : m_Key(key), m_Number(number), m_OpinionToken(OpinionToken(key)), m_GraphicalCultures(DefaultGraphicalCultures())
{
    SetName(key);
    FindHoldingModifiers(key, m_HoldingModifiers);
}

CCultureGroup::~CCultureGroup() = default;

void CCultureGroup::SetName(const CString& name)
{
    m_Name = name == m_Key ? CString() : name;
    m_DisplayName = HasLocalization(name) ? Localize(name) : name;
}

void CCultureGroup::RemoveCulture(const CCulture& culture)
{
    m_Cultures.erase(std::remove(m_Cultures.begin(), m_Cultures.end(), &culture), m_Cultures.end());
}

void CCultureGroup::WriteMembers(CScriptWriter& writer) const
{
    if (!m_Name.empty()) {
        writer.WriteKey(KW_name);
        writer.WriteQuoted(m_Name);
    }
}

int32_t CCultureGroup::ReadMember(CParser& parser, int32_t key)
{
    if (ReadGraphicalCultureKey(parser, key, m_Key, true, m_GraphicalCultures, m_UnitGraphicalCultures))
        return 1;
    switch (key) {
    case KW_name: {
        CString name;
        parser.ReadString(name);
        SetName(name);
        return 1;
    }
    case KW_alternate_start:
        // The random-world condition is kept by the scripted conditions once they exist; until then it holds.
        parser.SkipValue();
        return 1;
    default:
        CCultureDatabase::Instance().ReadCulture(parser, *this);
        return 1;
    }
}

CCultureGroup& GetNullCultureGroup()
{
    static CNullCultureGroup null;
    return null;
}
