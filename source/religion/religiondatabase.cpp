// ReligionDatabase: loading the feature groups, groups and religions, the look-ups, the feature roll, the
// holy-site check, the resets and the save blocks.
#include "source/religion/religiondatabase.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/dlc/expansioncontent.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "qvn_core/exception.h"
#include "source/character/character.h"
#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/directorysettings.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/religion/religionfeature.h"
#include "source/religion/religionfeaturegroup.h"
#include "source/religion/religiongroup.h"
#include "source/religion/religioninstance.h"
#include "source/religion/religionscript.h"
#include "source/script/scope.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

using namespace NReligionScript;

namespace {

std::unique_ptr<ReligionDatabase>& Storage()
{
    static std::unique_ptr<ReligionDatabase> database;
    return database;
}

// The statements of one file, each through the given reader; errors are logged with file and line.
template <class OnStatement>
class CStatementReader : public CPersistent
{
public:
    explicit CStatementReader(OnStatement onStatement) : m_OnStatement(std::move(onStatement)) {}

    int32_t ReadMember(CParser& parser, int32_t key) override { return m_OnStatement(parser, key); }

private:
    OnStatement m_OnStatement;
};

template <class OnStatement>
void ReadStatements(CParser& parser, OnStatement onStatement)
{
    CStatementReader<OnStatement> reader(std::move(onStatement));
    reader.Read(parser);
}

// A group of a save's religion_group block: its name and nothing else, so that a save cannot add religions.
class CSavedGroupName : public CPersistent
{
public:
    explicit CSavedGroupName(CReligionGroup& group) : m_Group(group) {}

    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key != KW_name)
            return parser.ReportUnexpected();
        CString name;
        if (ReadWord(parser, name))
            m_Group.SetName(name);
        return 1;
    }

private:
    CReligionGroup& m_Group;
};

void ReadFolder(int32_t folder, const std::function<void(CParser&)>& readFile)
{
    std::vector<CString> files;
    ListDirectoryFiles(files, folder, ".txt");
    for (const CString& file : files) {
        try {
            CParser parser(new CTextLexer(file), "UNNAMED_SESSION", true);
            readFile(parser);
        } catch (const CFileException& exception) {
            LOG_LINE(LOG_KORVATH_ERROR) << "Could not read " << file << ": " << exception.GetMessage() << std::endl;
        }
    }
}

}  // namespace

const CString& ReligionDatabase::SKeyOf::operator()(const CReligionInstance& religion) const
{
    return religion.GetKey();
}

ReligionDatabase& ReligionDatabase::Instance()
{
    std::unique_ptr<ReligionDatabase>& database = Storage();
    if (database == nullptr)
        database = std::make_unique<ReligionDatabase>();
    return *database;
}

void ReligionDatabase::Destroy()
{
    Storage().reset();
}

ReligionDatabase::ReligionDatabase()
    : m_SecretReligionVisibility([](const CScope&) { return true; }), m_NameHash(HashBuckets),
      m_Orthodox(&GetNullReligionInstance()), m_Catholic(m_Orthodox), m_Tengri(m_Orthodox)
{
    Clear();
}

ReligionDatabase::~ReligionDatabase()
{
    // Groups refer to the templates the religions own: the groups go first.
    m_OwnedGroups.clear();
    m_OwnedReligions.clear();
}

void ReligionDatabase::Clear()
{
    m_Orthodox = m_Catholic = m_Tengri = &GetNullReligionInstance();
    m_NameHash.Clear();
    m_OwnedGroups.clear();
    m_OwnedReligions.clear();
    m_Groups.clear();
    m_Religions.clear();
    m_ReligionKeys.clear();
    m_NextIndex = 1;
    m_NameHash.Insert(&GetNullReligionInstance());
    m_Groups.push_back(&GetNullReligionGroup());
    m_Religions.push_back(&GetNullReligionInstance());
}

void ReligionDatabase::Load()
{
    LoadFeatureGroups();
    Clear();
    ReadFolder(FOLDER_COMMON_RELIGIONS, [this](CParser& parser) { ReadReligionFile(parser); });
    FinishLoading();
}

void ReligionDatabase::LoadFeatureGroups()
{
    ReadFolder(FOLDER_COMMON_RELIGION_FEATURES, [this](CParser& parser) { ReadFeatureFile(parser); });
}

void ReligionDatabase::ReadFeatureFile(CParser& parser)
{
    ReadStatements(parser, [this](CParser& reader, int32_t) {
        if (!ExpectBlock(reader))
            return 0;
        GetFeatureGroup(int32_t(GetOrAddTokenId(reader.GetTokenText()))).Read(reader);
        return 1;
    });
}

void ReligionDatabase::ReadReligionFile(CParser& parser)
{
    ReadStatements(parser, [this](CParser& reader, int32_t) {
        const CString key = reader.GetTokenText();
        if (key == "secret_religion_visibility_trigger") {
            SkipScriptBlock(reader);
            return 1;
        }
        if (!ExpectBlock(reader))
            return 0;
        CReligionGroup* group = &GetReligionGroup(key);
        if (!group->IsValid()) {
            m_OwnedGroups.push_back(std::make_unique<CReligionGroup>(key, int32_t(m_Groups.size())));
            group = m_OwnedGroups.back().get();
            m_Groups.push_back(group);
        }
        group->Read(reader);
        return 1;
    });
}

void ReligionDatabase::FinishLoading()
{
    for (CReligionGroup* group : m_Groups) {
        for (CReligion* religion : group->GetReligions())
            religion->ResolveIntermarry();
    }
    for (size_t position = 0; position < m_Groups.size(); ++position) {
        const CReligionGroup& group = *m_Groups[position];
        CString members;
        for (const CReligion* religion : group.GetReligions())
            members += religion->GetName() + " ";
        LOG_LINE(LOG_SETUP) << "Religion Group #" << int32_t(position) << " tag = " << group.GetKey()
                            << " name = " << group.GetName() << " ===>" << members << std::endl;
    }
    for (CReligionInstance* religion : m_Religions) {
        if (religion->GetKey() == "orthodox")
            m_Orthodox = religion;
        else if (religion->GetKey() == "catholic")
            m_Catholic = religion;
        else if (religion->GetKey() == "tengri_pagan")
            m_Tengri = religion;
    }
}

CReligionInstance* ReligionDatabase::GetReligion(const CString& key) const
{
    return m_NameHash.Find(key);
}

CReligionInstance& ReligionDatabase::GetReligionByIndex(int32_t index) const
{
    if (index < 0 || index >= int32_t(m_Religions.size()))
        return GetNullReligionInstance();
    return *m_Religions[size_t(index)];
}

CReligionGroup& ReligionDatabase::GetReligionGroup(const CString& key) const
{
    for (CReligionGroup* group : m_Groups) {
        if (group->GetKey() == key)
            return *group;
    }
    return GetNullReligionGroup();
}

CReligionInstance& ReligionDatabase::AddReligion(std::unique_ptr<CReligion> religionTemplate)
{
    religionTemplate->SetIndex(m_NextIndex++);
    m_OwnedReligions.push_back(std::make_unique<CReligionInstance>(std::move(religionTemplate)));
    CReligionInstance& religion = *m_OwnedReligions.back();
    m_NameHash.Insert(&religion);
    m_Religions.push_back(&religion);
    m_ReligionKeys.push_back(religion.GetKey());
    return religion;
}

CReligionFeatureGroup& ReligionDatabase::GetFeatureGroup(int32_t keyword)
{
    for (const std::unique_ptr<CReligionFeatureGroup>& group : m_FeatureGroups) {
        if (group->GetKey() == keyword)
            return *group;
    }
    m_FeatureGroups.push_back(std::make_unique<CReligionFeatureGroup>(keyword));
    return *m_FeatureGroups.back();
}

const CReligionFeature* ReligionDatabase::FindFeature(int32_t keyword) const
{
    for (const std::unique_ptr<CReligionFeatureGroup>& group : m_FeatureGroups) {
        for (const CReligionFeature* feature : group->GetFeatures()) {
            if (feature->GetKey() == keyword)
                return feature;
        }
    }
    return nullptr;
}

std::vector<const CReligionFeature*>& ReligionDatabase::AccessSelectedFeatures()
{
    thread_local std::vector<const CReligionFeature*> features;
    return features;
}

const std::vector<const CReligionFeature*>& ReligionDatabase::RollFeatures(const CCharacter& character, int32_t seed,
                                                                           bool weighted, const CReligion* religion)
{
    std::vector<const CReligionFeature*>& chosen = AccessSelectedFeatures();
    chosen.clear();
    if (!IsExpansionContentActive(ReligionFeaturesContent))
        return chosen;
    const CReligion& rolled = religion != nullptr ? *religion : character.GetReligion().GetReformed();
    for (const std::unique_ptr<CReligionFeatureGroup>& group : m_FeatureGroups) {
        for (size_t slot = 0; slot < group->GetButtons().size(); ++slot) {
            if (const CReligionFeature* feature = group->PickFeature(rolled, character, seed, chosen, weighted))
                chosen.push_back(feature);
        }
    }
    return chosen;
}

void ReligionDatabase::AddHolySite(CLandedTitle& title, const CString& religionKey)
{
    CReligionInstance* religion = GetReligion(religionKey);
    if (religion != nullptr && religion->IsValid())
        religion->GetTemplate().AddHolySite(title);
}

void ReligionDatabase::AddPentarch(CLandedTitle& title, const CString& value)
{
    for (CReligionInstance* religion : m_Religions) {
        if (religion->HasPentarchy() && (value == "yes" || value == religion->GetKey()))
            religion->GetTemplate().AddPentarch(title);
    }
}

void ReligionDatabase::CheckHolySites(bool templates)
{
    for (size_t index = 1; index < m_Religions.size(); ++index) {
        CReligionInstance& live = *m_Religions[index];
        if (!live.IsValid())
            continue;
        CReligion& religion = templates ? live.GetTemplate() : static_cast<CReligion&>(live);
        for (CLandedTitle* site : religion.GetHolySites())
            site->SetFlag(TITLE_FLAG_HOLY_SITE, true);
        const CReligionInstance& parent = live.GetParent();
        if (int32_t(religion.GetHolySites().size()) < MinHolySites && parent.IsValid()) {
            religion.ClearHolySites();
            if (&religion != &parent.GetTemplate()) {
                religion.SetHolySites(parent.GetTemplate().GetHolySites());
                // The lent sites are this religion's too: they keep their mark whatever the parent does.
                for (CLandedTitle* site : religion.GetHolySites())
                    site->SetFlag(TITLE_FLAG_HOLY_SITE, true);
            }
        }
        if (int32_t(religion.GetHolySites().size()) < MinHolySites)
            LOG_LINE(LOG_ERROR) << "Not enough Holy Sites scripted for religion: " << religion.GetName() << std::endl;
    }
}

void ReligionDatabase::UpdateHolySiteLocations()
{
    for (size_t index = 1; index < m_Religions.size(); ++index) {
        if (m_Religions[index]->IsValid())
            m_Religions[index]->UpdateHolySiteLocations();
    }
}

void ReligionDatabase::ResetToTemplates()
{
    for (CReligionInstance* religion : m_Religions)
        religion->ResetToTemplate();
}

void ReligionDatabase::ResetForNewGame()
{
    ResetToTemplates();
    for (CReligionGroup* group : m_Groups) {
        if (group->IsValid())
            group->SetName(group->GetKey());
    }
}

void ReligionDatabase::EnableStartedReligions(CDate today)
{
    for (CReligionInstance* religion : m_Religions) {
        if (religion->IsValid() && religion->GetStartDate() <= today)
            religion->SetSetting(RELIGION_SETTING_enable, true);
    }
}

void ReligionDatabase::MonthlyUpdate()
{
    for (CReligionInstance* religion : m_Religions) {
        if (religion->IsValid())
            religion->MonthlyUpdate();
    }
}

void ReligionDatabase::VisitProvinceReligions(bool heldLandOnly,
                                              const std::function<void(const CReligion&)>& visit) const
{
    if (m_ProvinceSource)
        m_ProvinceSource(heldLandOnly, visit);
}

void ReligionDatabase::RecountProvinces()
{
    for (CReligionInstance* religion : m_Religions)
        religion->SetRecountedProvinces(0);
    VisitProvinceReligions(false, [this](const CReligion& religion) {
        CReligionInstance& live = GetReligionByIndex(religion.GetIndex());
        live.SetRecountedProvinces(live.GetRecountedProvinces() + 1);
    });
}

void ReligionDatabase::WriteReligionBlock(CScriptWriter& writer) const
{
    writer.WriteKey(KW_religion);
    writer.BeginBlock(true);
    for (const CReligionInstance* religion : m_Religions) {
        if (religion->IsValid())
            writer.WriteObject(religion->GetKey(), *religion);
    }
    writer.EndBlock(true);
}

void ReligionDatabase::WriteReligionGroupBlock(CScriptWriter& writer) const
{
    writer.WriteKey(KW_religion_group);
    writer.BeginBlock(true);
    for (const CReligionGroup* group : m_Groups) {
        if (group->IsValid() && !group->GetNameOverride().empty())
            writer.WriteObject(group->GetKey(), *group);
    }
    writer.EndBlock(true);
}

void ReligionDatabase::ReadReligionBlock(CParser& parser)
{
    ReadStatements(parser, [this](CParser& reader, int32_t) {
        CReligionInstance* religion = GetReligion(reader.GetTokenText());
        if (religion == nullptr || !religion->IsValid() || reader.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return reader.ReportUnexpected();
        religion->Read(reader);
        return 1;
    });
}

void ReligionDatabase::ReadReligionGroupBlock(CParser& parser)
{
    ReadStatements(parser, [this](CParser& reader, int32_t) {
        CReligionGroup& group = GetReligionGroup(reader.GetTokenText());
        if (!group.IsValid() || reader.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return reader.ReportUnexpected();
        CSavedGroupName name(group);
        name.Read(reader);
        return 1;
    });
}
