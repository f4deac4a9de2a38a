// The title database's loaders: the landed, minor, job and religious title folders.
#include <algorithm>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/scriptfolder.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/religioustitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"

namespace {

// Passes over a value that is no block, with the error recorded.
bool IsBlockValue(CParser& parser)
{
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
        return true;
    parser.ReportMalformed();
    return false;
}

template <class Title>
void LogTitleList(const char* heading, const std::vector<Title*>& titles)
{
    for (size_t number = 0; number < titles.size(); ++number)
        LOG_LINE(LOG_SETUP) << heading << number << " tag = " << titles[number]->GetKey()
                            << " name = " << titles[number]->GetName();
}

}  // namespace

void CTitleDatabase::LogTitleAlreadyExists(const CString& key, const CParser& parser) const
{
    LOG_LINE(LOG_ERROR) << "Title Already Exists!\n\tTitle: " << key << "\n\tLocation: " << parser.GetFileName() << "("
                        << parser.GetLexer().GetLine() << ")\n";
}

void CTitleDatabase::ClearLandedTitles()
{
    m_RebelTitle = &GetNullTitle();
    for (const std::unique_ptr<CLandedTitle>& title : m_OwnedLanded)
        title->ForgetLinks();
    m_LandedByKey.Clear();
    m_LandedTitles.assign(1, &GetNullTitle());
    m_CreatedTitles.clear();
    m_PendingTemporary.clear();
    m_PaganCoatsOfArms.clear();
    m_OwnedLanded.clear();
    m_LandedByKey.Insert(&GetNullTitle());
    m_ReligiousHeads.clear();
    m_HolyOrders.clear();
    m_Mercenaries.clear();
    m_VoterTitles.erase(std::remove_if(m_VoterTitles.begin(), m_VoterTitles.end(),
                                       [](const CTitle* title) { return title->IsLandedTitle(); }),
                        m_VoterTitles.end());
    m_VotersByKey.Clear();
    for (CTitle* voter : m_VoterTitles)
        m_VotersByKey.Insert(voter);
    m_NextLandedId = 1;
    m_BaronyCount = 0;
}

void CTitleDatabase::LoadLandedTitles()
{
    ClearLandedTitles();
    ReadScriptFolder(FOLDER_COMMON_LANDED_TITLES, [this](CParser& parser) { ReadLandedTitleFile(parser); });
    for (const CLandedTitle* title : m_LandedTitles) {
        if (title->IsValid() && title->GetTier() != TITLE_TIER_COUNTY && !HasLocalization(title->GetKey()))
            LOG_LINE(LOG_TEXT_WARNINGS) << "Missing localization for " << title->GetKey();
    }
}

void CTitleDatabase::ReadLandedTitleFile(CParser& parser)
{
    CLexer& lexer = parser.GetLexer();
    while (lexer.Peek().GetKind() != TOKEN_END) {
        parser.ReadAssignment();
        if (!IsBlockValue(parser))
            continue;
        const CString key = parser.GetTokenText();
        CLandedTitle* title = key.empty() ? nullptr : FindByKey(key);
        if (title != nullptr && title->IsValid())
            LogTitleAlreadyExists(key, parser);
        else
            title = &CreateLandedTitle(key, TitleFileTierFromKey(key), false, nullptr);
        if (!title->IsValid()) {
            // No title can be had (an empty key, or no id left): the block is read and thrown away.
            CLandedTitle discarded(CString(), 0xFFFF, TITLE_TIER_NONE, false, nullptr);
            discarded.Read(parser);
            continue;
        }
        title->Read(parser);
        if (title->GetControlledReligion().IsValid() &&
            std::find(m_ReligiousHeads.begin(), m_ReligiousHeads.end(), title) == m_ReligiousHeads.end())
            m_ReligiousHeads.push_back(title);
        if (title->HasFlag(TITLE_FLAG_HOLY_ORDER) &&
            std::find(m_HolyOrders.begin(), m_HolyOrders.end(), title) == m_HolyOrders.end())
            m_HolyOrders.push_back(title);
        if (title->HasFlag(TITLE_FLAG_MERCENARY) &&
            std::find(m_Mercenaries.begin(), m_Mercenaries.end(), title) == m_Mercenaries.end())
            m_Mercenaries.push_back(title);
        if (title->IsRebel())
            m_RebelTitle = title;
        if (title->IsVoter() && m_VotersByKey.Find(title->GetKey()) != title)
            RegisterVoter(*title);
    }
}

template <class Title, class Register>
void CTitleDatabase::ReadSmallTitleFile(CParser& parser, int32_t& nextId, Register&& registerTitle)
{
    CLexer& lexer = parser.GetLexer();
    while (lexer.Peek().GetKind() != TOKEN_END) {
        parser.ReadAssignment();
        if (!IsBlockValue(parser))
            continue;
        auto title = std::make_unique<Title>(parser.GetTokenText(), uint16_t(nextId++));
        Title& entry = *title;
        m_OwnedSmall.push_back(std::move(title));
        registerTitle(entry);
        entry.Read(parser);
        RegisterVoter(entry);
    }
}

void CTitleDatabase::ClearMinorTitles()
{
    m_MinorByKey.Clear();
    m_MinorTitles.assign(1, &GetNullMinorTitle());
    m_MinorByKey.Insert(&GetNullMinorTitle());
    m_RegentTitle = &GetNullMinorTitle();
    std::fill(std::begin(m_SpecialMinorTitles), std::end(m_SpecialMinorTitles), &GetNullMinorTitle());
    m_VoterTitles.erase(std::remove_if(m_VoterTitles.begin(), m_VoterTitles.end(),
                                       [](const CTitle* title) { return title->IsMinorTitle(); }),
                        m_VoterTitles.end());
    m_VotersByKey.Clear();
    for (CTitle* voter : m_VoterTitles)
        m_VotersByKey.Insert(voter);
    m_OwnedSmall.erase(std::remove_if(m_OwnedSmall.begin(), m_OwnedSmall.end(),
                                      [](const std::unique_ptr<CTitle>& title) {
                                          return title->IsMinorTitle() && !title->IsReligiousTitle();
                                      }),
                       m_OwnedSmall.end());
}

void CTitleDatabase::LoadMinorTitles()
{
    ClearMinorTitles();
    int32_t nextId = 1;
    ReadScriptFolder(FOLDER_COMMON_MINOR_TITLES, [this, &nextId](CParser& parser) {
        ReadSmallTitleFile<CMinorTitle>(parser, nextId, [this](CMinorTitle& title) {
            m_MinorByKey.Insert(&title);
            m_MinorTitles.push_back(&title);
        });
    });
    for (CMinorTitle* title : m_MinorTitles) {
        if (!title->IsValid())
            continue;
        if (title->IsRegent())
            m_RegentTitle = title;
        if (const int32_t role = title->GetSpecialRole(); role != MINOR_ROLE_NONE)
            m_SpecialMinorTitles[role] = title;
    }
    LogTitleList("Minor Title #", m_MinorTitles);
}

void CTitleDatabase::ClearJobTitles()
{
    m_JobByKey.Clear();
    m_JobTitles.assign(1, &GetNullJobTitle());
    m_JobByKey.Insert(&GetNullJobTitle());
    std::fill(std::begin(m_SpecialJobs), std::end(m_SpecialJobs), &GetNullJobTitle());
    m_VoterTitles.erase(std::remove_if(m_VoterTitles.begin(), m_VoterTitles.end(),
                                       [](const CTitle* title) { return title->IsJobTitle(); }),
                        m_VoterTitles.end());
    m_VotersByKey.Clear();
    for (CTitle* voter : m_VoterTitles)
        m_VotersByKey.Insert(voter);
    m_OwnedSmall.erase(std::remove_if(m_OwnedSmall.begin(), m_OwnedSmall.end(),
                                      [](const std::unique_ptr<CTitle>& title) { return title->IsJobTitle(); }),
                       m_OwnedSmall.end());
}

void CTitleDatabase::LoadJobTitles()
{
    ClearJobTitles();
    int32_t nextId = 1;
    ReadScriptFolder(FOLDER_COMMON_JOB_TITLES, [this, &nextId](CParser& parser) {
        ReadSmallTitleFile<CJobTitle>(parser, nextId, [this](CJobTitle& title) {
            m_JobByKey.Insert(&title);
            m_JobTitles.push_back(&title);
        });
    });
    for (CJobTitle* job : m_JobTitles) {
        if (!job->IsValid())
            continue;
        const bool slots[SPECIAL_JOB_COUNT] = {job->IsViceroy(),   job->IsChancellor(), job->IsMarshal(),
                                               job->IsTreasurer(), job->IsSpymaster(),  job->IsSpiritual()};
        for (int32_t slot = 0; slot < SPECIAL_JOB_COUNT; ++slot) {
            if (slots[slot])
                m_SpecialJobs[slot] = job;
        }
    }
    LogTitleList("Job Title #", m_JobTitles);
}

void CTitleDatabase::LinkJobActions()
{
    for (CJobTitle* job : m_JobTitles) {
        if (job->IsValid())
            job->ResolveActions();
    }
}

void CTitleDatabase::LoadReligiousTitles()
{
    CReligiousTitle& null = CreateNullReligiousTitle();
    m_ReligiousByKey.Clear();
    m_ReligiousByKey.Insert(&null);
    m_ReligiousTitles.assign(1, &null);
    m_VoterTitles.erase(std::remove_if(m_VoterTitles.begin(), m_VoterTitles.end(),
                                       [](const CTitle* title) { return title->IsReligiousTitle(); }),
                        m_VoterTitles.end());
    m_VotersByKey.Clear();
    for (CTitle* voter : m_VoterTitles)
        m_VotersByKey.Insert(voter);
    // Religious titles read before are also minor titles: they leave both lists.
    m_MinorTitles.erase(std::remove_if(m_MinorTitles.begin(), m_MinorTitles.end(),
                                       [](const CMinorTitle* title) { return title->IsReligiousTitle(); }),
                        m_MinorTitles.end());
    m_MinorByKey.Clear();
    for (CMinorTitle* title : m_MinorTitles)
        m_MinorByKey.Insert(title);
    m_OwnedSmall.erase(std::remove_if(m_OwnedSmall.begin(), m_OwnedSmall.end(),
                                      [](const std::unique_ptr<CTitle>& title) { return title->IsReligiousTitle(); }),
                       m_OwnedSmall.end());
    int32_t nextId = int32_t(m_MinorTitles.size());
    ReadScriptFolder(FOLDER_COMMON_RELIGIOUS_TITLES, [this, &nextId](CParser& parser) {
        ReadSmallTitleFile<CReligiousTitle>(parser, nextId, [this](CReligiousTitle& title) {
            m_ReligiousByKey.Insert(&title);
            m_ReligiousTitles.push_back(&title);
            m_MinorByKey.Insert(&title);
            m_MinorTitles.push_back(&title);
        });
    });
    LogTitleList("Religious Title #", m_ReligiousTitles);
}
