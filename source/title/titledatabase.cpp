// The title database: titles by id and key.
#include "source/title/titledatabase.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "korvathlib/parser/parser.h"
#include "korvathlib/persistent/persistent.h"
#include "source/character/character.h"
#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/scriptfolder.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

namespace {

std::unique_ptr<CTitleDatabase>& TitleDatabaseInstance()
{
    static std::unique_ptr<CTitleDatabase> instance;
    return instance;
}

// The block of a title (or the top level of a file, with no title): titles inside it are its de jure
// vassals.
class CLandedTitleBlock : public CPersistent
{
public:
    CLandedTitleBlock(CTitleDatabase& database, CLandedTitle& liege) : m_Database(database), m_Liege(liege) {}

    int32_t ReadMember(CParser& parser, int32_t) override
    {
        const CString key = parser.GetTokenText();
        const int32_t tier = TitleTierFromKey(key);
        if (tier == TITLE_TIER_NONE || key.size() < 3 || key[1] != '_' ||
            parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.SkipValue();
            return 0;
        }
        CLandedTitle& title = m_Database.CreateLandedTitle(key, tier, false);
        title.SetDeJureLiegeTitle(m_Liege);
        CLandedTitleBlock(m_Database, title).Read(parser);
        return 0;
    }

private:
    CTitleDatabase& m_Database;
    CLandedTitle& m_Liege;
};

}  // namespace

CTitleDatabase& CTitleDatabase::Instance()
{
    std::unique_ptr<CTitleDatabase>& instance = TitleDatabaseInstance();
    if (instance == nullptr)
        instance = std::make_unique<CTitleDatabase>();
    return *instance;
}

CTitleDatabase* CTitleDatabase::AccessInstance()
{
    return TitleDatabaseInstance().get();
}

void CTitleDatabase::Destroy()
{
    TitleDatabaseInstance().reset();
}

CTitleDatabase::CTitleDatabase() : m_Titles{&GetNullTitle()}
{
}

CTitleDatabase::~CTitleDatabase() = default;

CLandedTitle& CTitleDatabase::CreateLandedTitle(const CString& key, int32_t tier, bool created)
{
    CLandedTitle& existing = FindByKey(key);
    if (existing.IsValid())
        return existing;
    if (m_Titles.size() > std::numeric_limits<uint16_t>::max())
        return GetNullTitle();
    if (tier < TITLE_TIER_BARONY || tier > TITLE_TIER_EMPIRE)
        tier = TitleTierFromKey(key);
    m_Owned.push_back(std::make_unique<CLandedTitle>(key, tier, uint16_t(m_Titles.size())));
    CLandedTitle& title = *m_Owned.back();
    title.SetStatus(TITLE_STATUS_DYNAMIC, created);
    m_Titles.push_back(&title);
    m_ByKey.emplace(key, &title);
    return title;
}

CLandedTitle& CTitleDatabase::FindByKey(const CString& key) const
{
    auto it = m_ByKey.find(key);
    return it != m_ByKey.end() ? *it->second : GetNullTitle();
}

CLandedTitle& CTitleDatabase::FindById(int32_t id) const
{
    return id > 0 && id < int32_t(m_Titles.size()) ? *m_Titles[size_t(id)] : GetNullTitle();
}

void CTitleDatabase::ReplaceCharacter(const CCharacter& character)
{
    for (CLandedTitle* title : m_Titles) {
        if (&title->GetHolder() == &character)
            title->ChangeHolder(GetNullCharacter());
    }
}

void CTitleDatabase::LoadLandedTitles()
{
    ReadScriptFolder(FOLDER_COMMON_LANDED_TITLES,
                     [this](CParser& parser) { CLandedTitleBlock(*this, GetNullTitle()).Read(parser); });
}

void CTitleDatabase::CountDeJureCounties()
{
    for (CLandedTitle* title : m_Titles)
        title->SetDeJureCountyCount(0);
    std::vector<const CLandedTitle*> chain;
    for (CLandedTitle* county : m_Titles) {
        if (county->GetTier() != TITLE_TIER_COUNTY)
            continue;
        chain.assign(1, county);
        for (CLandedTitle* liege = &county->GetDeJureLiegeTitle(); liege->IsValid();
             liege = &liege->GetDeJureLiegeTitle()) {
            if (std::find(chain.begin(), chain.end(), liege) != chain.end())
                break;
            chain.push_back(liege);
            liege->SetDeJureCountyCount(liege->GetDeJureCountyCount() + 1);
        }
    }
}
