// CTechnologyDatabase: reading common/technology.txt, the look-ups by index and key, and the seed groups.
#include "source/technology/technologydatabase.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/parser/parser.h"
#include "source/defines/defines.h"
#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/scriptfolder.h"
#include "source/main/gamelogchannel.h"
#include "source/technology/technologyseed.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"

int32_t g_TechRecruitment = -1;
int32_t g_TechTradePractices = -1;
int32_t g_TechNaval = -1;

CTechnologyDatabase& CTechnologyDatabase::Instance()
{
    static CTechnologyDatabase database;
    return database;
}

CTechnologyDatabase::CTechnologyDatabase() = default;
CTechnologyDatabase::~CTechnologyDatabase() = default;

void CTechnologyDatabase::Clear()
{
    m_Categories.clear();
    m_TechnologyCount = 0;
}

void CTechnologyDatabase::Load()
{
    g_TechRecruitment = -1;
    g_TechTradePractices = -1;
    Clear();
    ReadScriptFile(TechnologyFile, [this](CParser& parser) { Read(parser); });
}

void CTechnologyDatabase::Read(CParser& parser)
{
    g_TechRecruitment = -1;
    g_TechTradePractices = -1;
    Clear();
    ReadTopLevelBlocks(parser, [this](CParser& parser) {
        auto category = std::make_unique<CTechnologyCategory>(parser.GetTokenText());
        if (parser.EnterObject()) {
            while (parser.ReadStatement()) {
                if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
                    parser.ReportUnexpected();
                    continue;
                }
                auto technology =
                    std::make_unique<CTechnology>(parser.GetTokenText(), m_TechnologyCount, category->GetGroup());
                technology->Read(parser);
                const CString& key = technology->GetKey();
                if (key == "TECH_RECRUITMENT")
                    g_TechRecruitment = m_TechnologyCount;
                else if (key == "TECH_TRADE_PRACTICES")
                    g_TechTradePractices = m_TechnologyCount;
                else if (key == "TECH_NAVAL")
                    g_TechNaval = m_TechnologyCount;
                category->AddTechnology(std::move(technology));
                ++m_TechnologyCount;
            }
            parser.LeaveObject();
            parser.GetLexer().Next();
        }
        m_Categories.push_back(std::move(category));
    });
    m_IdealYearStart = int64_t(NDefines::NTechnology::IDEAL_YEAR_LEVEL_0) * 1000;
    m_IdealYearSpan =
        (int64_t(NDefines::NTechnology::IDEAL_YEAR_LEVEL_8) - NDefines::NTechnology::IDEAL_YEAR_LEVEL_0) * 1000;
}

const CTechnology* CTechnologyDatabase::GetTechnology(int32_t index) const
{
    if (index < 0)
        return nullptr;
    for (const std::unique_ptr<CTechnologyCategory>& category : m_Categories) {
        const int32_t size = int32_t(category->GetTechnologies().size());
        if (index < size)
            return category->GetTechnologies()[size_t(index)].get();
        index -= size;
    }
    return nullptr;
}

const CTechnologyCategory& CTechnologyDatabase::GetCategory(int32_t index) const
{
    static const CTechnologyCategory empty{CString()};
    if (m_Categories.empty())
        return empty;
    if (index < 0 || index >= CountCategories())
        index = 0;
    return *m_Categories[size_t(index)];
}

int32_t CTechnologyDatabase::GetCategoryOfTechnology(int32_t index) const
{
    if (index < 0)
        return 0;
    for (size_t position = 0; position < m_Categories.size(); ++position) {
        const int32_t size = int32_t(m_Categories[position]->GetTechnologies().size());
        if (index < size)
            return int32_t(position);
        index -= size;
    }
    return 0;
}

CString CTechnologyDatabase::GetTechnologyName(int32_t index) const
{
    const CTechnology* technology = GetTechnology(index);
    return technology != nullptr ? technology->GetKey() : CString();
}

int32_t CTechnologyDatabase::FindTechnology(const CString& key) const
{
    int32_t position = 0;
    for (const std::unique_ptr<CTechnologyCategory>& category : m_Categories) {
        for (const std::unique_ptr<CTechnology>& technology : category->GetTechnologies()) {
            if (technology->GetKey() == key)
                return position;
            ++position;
        }
    }
    return -1;
}

void CTechnologyDatabase::AddCategory(std::unique_ptr<CTechnologyCategory> category)
{
    m_TechnologyCount += int32_t(category->GetTechnologies().size());
    m_Categories.push_back(std::move(category));
}

void CTechnologyDatabase::LoadHistory()
{
    ClearSeeds();
    ReadScriptFolder(FOLDER_HISTORY_TECHNOLOGY, [this](CParser& parser) { ReadSeedFile(parser); });
    CheckMissingSeeds();
}

void CTechnologyDatabase::ReadSeedFile(CParser& parser)
{
    ReadTopLevelBlocks(parser, [this](CParser& parser) {
        if (parser.GetToklhs().GetKind() != KW_technology) {
            parser.SkipValue();
            return;
        }
        auto group = std::make_unique<CTechnologySeedGroup>();
        group->Read(parser);
        m_SeedGroups.push_back(std::move(group));
    });
}

void CTechnologyDatabase::CheckMissingSeeds() const
{
    CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    if (titles == nullptr)
        return;
    bool first = true;
    for (const CLandedTitle* title : titles->GetTitles()) {
        if (title->GetTier() != TITLE_TIER_DUCHY || title->GetDeJureVassals().empty())
            continue;
        bool named = false;
        for (const std::unique_ptr<CTechnologySeedGroup>& group : m_SeedGroups)
            named = named || group->NamesTitle(title->GetKey());
        if (named)
            continue;
        if (first)
            LOG_LINE(LOG_KORVATH_ERROR) << "Missing Tech seed values (add in history\\technology):" << std::endl;
        first = false;
        LOG_LINE(LOG_KORVATH_ERROR) << title->GetKey() << std::endl;
    }
}

void CTechnologyDatabase::ApplySeeds(int32_t year) const
{
    for (const std::unique_ptr<CTechnologySeedGroup>& group : m_SeedGroups)
        group->Apply(year);
}

void CTechnologyDatabase::ClearSeeds()
{
    m_SeedGroups.clear();
}
