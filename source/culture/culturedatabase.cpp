// CCultureDatabase: loading the groups and cultures, the look-ups, the name keys and the save blocks.
#include "source/culture/culturedatabase.h"

#include "korvathlib/base/instanceholder.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/namehashtable.h"
#include "korvathlib/base/nametree.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/culture/culture.h"
#include "source/culture/culturegroup.h"
#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/scriptfolder.h"
#include "source/main/gamelogchannel.h"

namespace {
CInstanceHolder<CCultureDatabase> CultureDatabaseHolder;

constexpr uint32_t CultureBuckets = 511;
}  // namespace

// The culture table and the two name-key trees with the keys they own.
class CCultureDatabase::CTables
{
public:
    struct SCultureKey
    {
        const CString& operator()(const CCulture& culture) const { return culture.GetKey(); }
    };

    CTables() : cultures(CultureBuckets), maleKeys(nullptr), femaleKeys(nullptr) {}

    NameHashTable<CCulture, SCultureKey> cultures;
    CNameTree<const CString*> maleKeys;
    CNameTree<const CString*> femaleKeys;
    std::vector<std::unique_ptr<CString>> ownedKeys;
};

CCultureDatabase& CCultureDatabase::Instance()
{
    return CultureDatabaseHolder.GetOrCreate([] { return new CCultureDatabase(); });
}

CCultureDatabase::CCultureDatabase() : m_Tables(std::make_unique<CTables>())
{
    Clear();
}

CCultureDatabase::~CCultureDatabase() = default;

void CCultureDatabase::Clear()
{
    // Every culture leaves its group's list with the groups themselves.
    for (const auto& culture : m_Cultures)
        culture->GetGroup().RemoveCulture(*culture);
    m_Cultures.clear();
    m_OwnedGroups.clear();
    m_Groups.assign(1, &GetNullCultureGroup());
    m_Tables->cultures.Clear();
    m_Tables->cultures.Insert(&AccessNullCulture());
    m_Tables->maleKeys.Clear();
    m_Tables->femaleKeys.Clear();
    m_Tables->ownedKeys.clear();
}

void CCultureDatabase::ResetNames()
{
    for (CCultureGroup* group : m_Groups) {
        group->SetName(group->GetKey());
        for (CCulture* culture : group->GetCultures())
            culture->SetName(culture->GetKey());
    }
}

void CCultureDatabase::Load()
{
    Clear();
    ReadScriptFolder(FOLDER_COMMON_CULTURES, [this](CParser& parser) { ReadCultureFile(parser); });
    for (size_t i = 0; i < m_Groups.size(); ++i) {
        const CCultureGroup& group = *m_Groups[i];
        CString line = "Culture Group #" + ToString(int32_t(i)) + " tag = " + group.GetKey() +
                       " name = " + group.GetDisplayName() + " ===>";
        for (const CCulture* culture : group.GetCultures())
            line += culture->GetDisplayName() + " ";
        LOG_LINE(LOG_SETUP) << line << std::endl;
    }
}

void CCultureDatabase::ReadCultureFile(CParser& parser)
{
    ReadTopLevelBlocks(parser, [this](CParser& parser) {
        const CString key = parser.GetTokenText();
        CCultureGroup* group = &GetCultureGroup(key);
        if (!group->IsValid()) {
            m_OwnedGroups.push_back(std::make_unique<CCultureGroup>(key, int32_t(m_Groups.size())));
            group = m_OwnedGroups.back().get();
            m_Groups.push_back(group);
        }
        group->Read(parser);
    });
}

void CCultureDatabase::ReadCulture(CParser& parser, CCultureGroup& group)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
        parser.ReportUnexpected();
        return;
    }
    const CString key = parser.GetTokenText();
    CCulture* culture = GetCulture(key);
    if (culture != nullptr && culture->IsValid()) {
        // Defined before: it stays in its first group, and its name lists grow.
        culture->Read(parser);
        return;
    }
    auto created = std::make_unique<CCulture>(key, &group);
    created->Read(parser);
    group.AddCulture(*created);
    AddCulture(std::move(created));
}

CCultureGroup& CCultureDatabase::GetCultureGroup(const CString& key) const
{
    for (CCultureGroup* group : m_Groups) {
        if (group->GetKey() == key)
            return *group;
    }
    return GetNullCultureGroup();
}

CCulture* CCultureDatabase::GetCulture(const CString& key) const
{
    return m_Tables->cultures.Find(key);
}

const CCulture& CCultureDatabase::FindCulture(const CString& key) const
{
    const CCulture* culture = GetCulture(key);
    return culture != nullptr ? *culture : GetNullCulture();
}

CCulture& CCultureDatabase::AddCulture(std::unique_ptr<CCulture> culture)
{
    CCulture& added = *culture;
    m_Cultures.push_back(std::move(culture));
    added.SetId(int32_t(m_Cultures.size()));
    m_Tables->cultures.Insert(&added);
    return added;
}

CCulture& CCultureDatabase::AddCulture(const CString& key)
{
    return AddCulture(std::make_unique<CCulture>(key));
}

void CCultureDatabase::AddNameKey(const CString& name, const CString& key, bool female)
{
    CNameTree<const CString*>& tree = female ? m_Tables->femaleKeys : m_Tables->maleKeys;
    if (tree.Find(name) != nullptr)
        return;
    m_Tables->ownedKeys.push_back(std::make_unique<CString>(key));
    tree.Insert(m_Tables->ownedKeys.back().get(), name);
}

CString CCultureDatabase::GetMaleNameKey(const CString& name) const
{
    const CString* key = m_Tables->maleKeys.Find(name);
    return key != nullptr ? *key : CString();
}

CString CCultureDatabase::GetFemaleNameKey(const CString& name) const
{
    const CString* key = m_Tables->femaleKeys.Find(name);
    return key != nullptr ? *key : CString();
}

void CCultureDatabase::WriteCultures(CScriptWriter& writer) const
{
    for (const CCultureGroup* group : m_Groups) {
        for (const CCulture* culture : group->GetCultures()) {
            if (culture->ShouldBeSaved())
                writer.WriteObject(culture->GetKey(), *culture);
        }
    }
}

void CCultureDatabase::WriteCultureGroups(CScriptWriter& writer) const
{
    for (const CCultureGroup* group : m_Groups) {
        if (group->IsValid() && !group->GetNameField().empty())
            writer.WriteObject(group->GetKey(), *group);
    }
}

void CCultureDatabase::ReadSavedCulture(CParser& parser)
{
    CCulture* culture = GetCulture(parser.GetTokenText());
    if (culture == nullptr || !culture->IsValid() || parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
        parser.ReportUnexpected();
        return;
    }
    culture->Read(parser);
}

void CCultureDatabase::ReadSavedCultureGroup(CParser& parser)
{
    CCultureGroup& group = GetCultureGroup(parser.GetTokenText());
    if (!group.IsValid() || parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
        parser.ReportUnexpected();
        return;
    }
    group.Read(parser);
}

CString TranslateNameToCulture(const CCulture& target, const CCulture& source, bool female, const CString& name)
{
    if (name.empty() || !target.IsValid() || !source.IsValid())
        return CString();
    const CString trimmed = name.GetTrimmed();
    const CCultureDatabase& database = CCultureDatabase::Instance();
    const CString key = female ? database.GetFemaleNameKey(trimmed) : database.GetMaleNameKey(trimmed);
    if (key.empty())
        return CString();
    return female ? target.GetFemaleNameFromKey(key) : target.GetMaleNameFromKey(key);
}
