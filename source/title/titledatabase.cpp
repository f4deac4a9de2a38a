// The title database: titles by id and key.
#include "source/title/titledatabase.h"

#include <limits>

#include "source/character/character.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

namespace {

std::unique_ptr<CTitleDatabase>& TitleDatabaseInstance()
{
    static std::unique_ptr<CTitleDatabase> instance;
    return instance;
}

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
