// The character's links and values for localised texts.
#include "source/character/characterscope.h"

#include <algorithm>
#include <iterator>

#include "korvathlib/date.h"
#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/internationalizedtext/localizedtext.h"
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrulerdata.h"
#include "source/character/unbornchild.h"
#include "source/culture/culture.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/government/government.h"
#include "source/map/map.h"
#include "source/nickname/nickname.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/title/titledatabase.h"
#include "source/tooltiptext.h"

namespace {

// Rows in table order; the ids are what the resolver switches on.
const CScopeTableEntry CharacterLinks[] = {
    {"Father", 0},
    {"RealFather", 1},
    {"TrueFather", 2},
    {"Mother", 3},
    {"Twin", 4},
    {"Spouse", 5},
    {"Betrothed", 6},
    {"Lover", 7},
    {"Reincarnation", 8},
    {"Liege", 9},
    {"Host", 10},
    {"Employer", 11},
    {"TopLiege", 12},
    {"Heir", 13},
    {"Guardian", 14},
    {"Regent", 15},
    {"RelHead", 16},
    {"PrimaryTitle", 17},
    {"PlotTarget", 18},
    {"PlotTargetTitle", 19},
    {"Realm", 20},
    {"Location", 21},
    {"Capital", 22},
    {"Religion", 23},
    {"SecretReligion", 24},
    {"TrueReligion", 25},
    {"Culture", 26},
    {"job_chancellor", 27},
    {"job_marshal", 28},
    {"job_treasurer", 29},
    {"job_spymaster", 30},
    {"job_spiritual", 31},
    {"FatherOfUnborn", 32},
    {"Siege", 33},
    {"Combat", 34},
    {"SupportedClaimant", 35},
    {"SupportedClaimantTitle", 36},
    {"MercRepCapital", 37},
    {"Killer", 38},
    {"OldestChild", 39},
    {"Player", 40},
    {"Clan", 41},
    {"Government", 42},
    {"Educator", 43},
    {"Society", 44},
    {"Offmap", 45},
};

const CScopeTableEntry CharacterValues[] = {
    {"GetFirstName", 0},
    {"GetFullName", 1},
    {"GetBestName", 2},
    {"GetBirthName", 3},
    {"GetBestNameWithoutRegnalNumber", 4},
    {"GetDynName", 5},
    {"GetTitle", 6},
    {"GetTitleIncParents", 7},
    {"GetTitledName", 8},
    {"GetTitledNameWithNick", 9},
    {"GetTitledFirstName", 10},
    {"GetTitledFirstNameNoRegnal", 11},
    {"GetFirstNameWithNick", 12},
    {"GetTitledFirstNameWithNick", 13},
    {"GetOnlyDynastyName", 14},
    {"GetLastWordInDynastyName", 15},
    {"GetHighestTitle", 16},
    {"GetHighestTitles", 17},
    {"GetObjective", 18},
    {"GetBornAndDeathDate", 19},
    {"GetInstantPlayerOpinion", 22},
    {"GetDelayedPlayerOpinion", 23},
    {"GetInstantLiegeOpinion", 24},
    {"GetDelayedLiegeOpinion", 25},
    {"GetDiplomacy", 26},
    {"GetDiplomacyBreakdown", 27},
    {"GetMartial", 28},
    {"GetMartialBreakdown", 29},
    {"GetStewardship", 30},
    {"GetStewardshipBreakdown", 31},
    {"GetIntrigue", 32},
    {"GetIntrigueBreakdown", 33},
    {"GetLearning", 34},
    {"GetLearningBreakdown", 35},
    {"GetDemesneSizeRatio", 36},
    {"GetAgeYears", 37},
    {"GetDeathDate", 38},
    {"GetBirthDate", 39},
    {"GetMonthlyIncome", 40},
    {"GetMonthlyPrestige", 41},
    {"GetMonthlyPrestigeBreakdown", 42},
    {"GetMonthlyPiety", 43},
    {"GetMonthlyPietyBreakdown", 44},
    {"GetPrimaryTitles", 45},
    {"GetStatusInfo", 46},
    {"GetStatusInfoWithoutRegnalNumber", 47},
    {"GetSubjectPronoun", 48},
    {"GetSubjectPronounOpp", 49},
    {"GetSubjectPronounCap", 50},
    {"GetSubjectPronounCapOpp", 51},
    {"GetObjectPronoun", 52},
    {"GetObjectPronounCap", 53},
    {"GetObjectPronounOpp", 54},
    {"GetObjectPronounOppCap", 55},
    {"GetPossPronoun", 56},
    {"GetPossPronounCap", 57},
    {"GetPossPronounOpp", 58},
    {"GetAbsPossPronoun", 59},
    {"GetAbsPossPronounOpp", 60},
    {"GetReflexivePronoun", 61},
    {"GetReflexivePronounOpp", 62},
    {"GetAmbition", 63},
    {"GetPlot", 64},
    {"GetID", 109},
    {"GetSheHe", 48},
    {"GetSheHeOpp", 49},
    {"GetSheHeCap", 50},
    {"GetSheHeCapOpp", 51},
    {"GetHerHim", 52},
    {"GetHerHimCap", 53},
    {"GetHerHimOpp", 54},
    {"GetHerHimOppCap", 55},
    {"GetHerHis", 56},
    {"GetHerHisCap", 57},
    {"GetHerHisOpp", 58},
    {"GetHersHis", 59},
    {"GetHersHisOpp", 60},
    {"GetHerselfHimself", 61},
    {"GetHerselfHimselfOpp", 62},
    {"GetManWoman", 65},
    {"GetMaleFemale", 66},
    {"GetMenWomen", 67},
    {"GetManWomanOpp", 69},
    {"GetHusbandWife", 70},
    {"GetHusbandWifeCap", 71},
    {"GetHusbandWifeCapOpp", 73},
    {"GetHusbandWifeOpp", 72},
    {"GetMasterMistress", 74},
    {"GetMasterMistressCap", 75},
    {"GetMasterMistressOpp", 76},
    {"GetMasterMistressCapOpp", 77},
    {"GetPatriarchMatriarch", 78},
    {"GetAdultererAdulteress", 68},
    {"GetJobTitle", 79},
    {"GetLordLady", 80},
    {"GetMilordMilady", 82},
    {"GetLordLadyOpp", 81},
    {"GetLadLass", 83},
    {"GetLadLassOpp", 84},
    {"GetSonDaughter", 85},
    {"GetSonDaughterCap", 86},
    {"GetFatherMother", 87},
    {"GetFatherMotherCap", 88},
    {"GetBrotherSister", 89},
    {"GetBrotherSisterCap", 90},
    {"GetWarlockWitch", 91},
    {"GetWarlockWitchCap", 92},
    {"GetWarlockWitchOpp", 93},
    {"GetWarlockWitchCapOpp", 94},
    {"GetPlayerRelation", 95},
    {"GetPlayerRelationCap", 96},
    {"GetChancellorName", 97},
    {"GetMarshalName", 98},
    {"GetTreasurerName", 99},
    {"GetSpymasterName", 100},
    {"GetLordSpiritualName", 101},
    {"GetMyChancellorName", 102},
    {"GetMyMarshalName", 103},
    {"GetMyTreasurerName", 104},
    {"GetMySpymasterName", 105},
    {"GetMyLordSpiritualName", 106},
    {"GetDeathReason", 107},
    {"GetDeathReasonCap", 108},
    {"GetKingQueen", 110},
    {"GetEmperorEmpress", 111},
    {"GetUncleAunt", 112},
    {"GetHumanName", 114},
    {"GetHumanNameLine", 115},
    {"GetSpaceHumanNameWithNewline", 116},
    {"GetBoyGirl", 117},
    {"GetBoyGirlCap", 118},
    {"GetBoyGirlOpp", 119},
    {"GetBoyGirlOppCap", 120},
    {"GetCouncilName", 121},
    {"GetNoneE", 122},
    {"GetNoneEOpp", 123},
    {"GetSocietyRank", 124},
    {"GetQuestName", 125},
};

// A word chosen by the character's sex: the key's text, capitalised after localising when asked.
struct SGenderedWord
{
    int32_t id;
    const char* female;
    const char* male;
    bool capitalise;
};

const SGenderedWord GenderedWords[] = {
    {48, "EV_SHE", "EV_HE", false},
    {49, "EV_HE", "EV_SHE", false},
    {50, "EV_SHE", "EV_HE", true},
    {51, "EV_HE", "EV_SHE", true},
    {52, "OBJ_PRONOUN_FEM", "EV_HIM", false},
    {53, "OBJ_PRONOUN_FEM_CAP", "OBJ_PRONOUN_MAL_CAP", false},
    {54, "EV_HIM", "OBJ_PRONOUN_FEM", false},
    {55, "OBJ_PRONOUN_MAL_CAP", "OBJ_PRONOUN_FEM_CAP", false},
    {56, "POSS_PRONOUN_FEM", "EV_HIS", false},
    {57, "POSS_PRONOUN_FEM", "EV_HIS", true},
    {58, "EV_HIS", "POSS_PRONOUN_FEM", false},
    {59, "EV_HERS", "EV_HIS", false},
    {60, "EV_HIS", "EV_HERS", false},
    {61, "EV_HERSELF", "EV_HIMSELF", false},
    {62, "EV_HIMSELF", "EV_HERSELF", false},
    {65, "WOMAN", "MAN", false},
    {66, "FEMALE", "MALE", false},
    {67, "WOMEN", "MEN", false},
    {68, "ADULTERESS", "ADULTERER", false},
    {69, "MAN", "WOMAN", false},
    {70, "FEMALE_SPOUSE", "MALE_SPOUSE", false},
    {71, "FEMALE_SPOUSE", "MALE_SPOUSE", true},
    {72, "MALE_SPOUSE", "FEMALE_SPOUSE", false},
    {73, "MALE_SPOUSE", "FEMALE_SPOUSE", true},
    {74, "MISTRESS", "MASTER", false},
    {75, "MISTRESS", "MASTER", true},
    {76, "MASTER", "MISTRESS", false},
    {77, "MASTER", "MISTRESS", true},
    {78, "MATRIARCH", "PATRIARCH", false},
    {80, "FEMALE_HONORIFIC_S", "MALE_HONORIFIC_S", false},
    {81, "MALE_HONORIFIC_S", "FEMALE_HONORIFIC_S", false},
    {82, "MILADY", "MILORD", false},
    {83, "LASS", "LAD", false},
    {84, "LAD", "LASS", false},
    {85, "DAUGHTER", "SON", false},
    {86, "DAUGHTER", "SON", true},
    {87, "REL_MOTHER", "REL_FATHER", false},
    {88, "REL_MOTHER", "REL_FATHER", true},
    {89, "REL_SISTER", "REL_BROTHER", false},
    {90, "REL_SISTER", "REL_BROTHER", true},
    {91, "FEMALE_WITCH", "MALE_WARLOCK", false},
    {92, "FEMALE_WITCH_CAP", "MALE_WARLOCK_CAP", false},
    {93, "MALE_WARLOCK", "FEMALE_WITCH", false},
    {94, "MALE_WARLOCK_CAP", "FEMALE_WITCH_CAP", false},
    {110, "king_female", "king", false},
    {111, "emperor_female", "emperor", false},
    {112, "AUNT", "UNCLE", false},
    {117, "GIRL", "BOY", false},
    {118, "GIRL", "BOY", true},
    {119, "BOY", "GIRL", false},
    {120, "BOY", "GIRL", true},
    {122, "FEMALE_ENDING_E", "MALE_ENDING_E", false},
    {123, "MALE_ENDING_E", "FEMALE_ENDING_E", false},
};

// The liege chain is walked this far when no top liege is cached: the liege and five more.
constexpr int32_t CharacterScopeLiegeSteps = 5;

void LinkCharacterIfValid(CLocalizationScopeContext& context, CCharacter& character)
{
    if (character.IsValid())
        context.SetCharacter(&character);
}

void LinkProvinceById(CLocalizationScopeContext& context, uint16_t id)
{
    CMap* map = CMap::AccessInstance();
    if (id != 0 && map != nullptr)
        context.SetProvince(&map->GetProvince(id));
}

CCharacter& CharacterTopLiege(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    if (ruler != nullptr && ruler->m_CachedTopLiege != nullptr)
        return *ruler->m_CachedTopLiege;
    CCharacter* current = &character.GetLiege();
    for (int32_t step = 0; step < CharacterScopeLiegeSteps && &current->GetLiege() != current; ++step)
        current = &current->GetLiege();
    return *current;
}

// 'Nick' Name for a prefix nickname, Name 'Nick' for the others.
CString WithNickname(const CCharacter& character, const CString& name)
{
    const CNickname& nickname = character.GetNickname();
    if (!nickname.IsValid())
        return name;
    const CString text = nickname.GetText();
    return nickname.IsPrefix() ? "'" + text + "' " + name : name + " '" + text + "'";
}

CString LastWord(const CString& text)
{
    const size_t space = text.find_last_of(' ');
    return space == CString::npos ? text : CString(text.substr(space + 1));
}

CString AttributeText(const CCharacter& character, int32_t attribute)
{
    return ToString(std::max(character.GetNaturalAttribute(attribute), 0));
}

CString AttributeBreakdown(const CCharacter& character, int32_t attribute)
{
    CString text = LocalizeKnownKey("BASE");
    text += ": ";
    text += COLOR_ESCAPE;
    text += "Y" + ToString(int32_t(character.GetBaseAttributes().Get(attribute)));
    text += COLOR_ESCAPE;
    text += "W\n";
    return text;
}

// The council seats of the job_ links and the council name values, in the order of their ids.
constexpr int32_t CharacterScopeCouncilJobs[] = {SPECIAL_JOB_CHANCELLOR, SPECIAL_JOB_MARSHAL, SPECIAL_JOB_TREASURER,
                                                 SPECIAL_JOB_SPYMASTER, SPECIAL_JOB_SPIRITUAL};

const CJobTitle& CharacterScopeCouncilJob(int32_t seat)
{
    return CTitleDatabase::Instance().GetSpecialJobTitle(CharacterScopeCouncilJobs[seat]);
}

// Dead by the ruler data's mark, or by a set death date whose window today lies outside.
bool IsDeadForCharacterScope(const CCharacter& character)
{
    if (character.IsMarkedToDie())
        return true;
    if (!(Date_1_1_1 < character.GetDeathDate()))
        return false;
    const CDate today = CCharacter::Today();
    return today < character.GetBirthDate() || !(today < character.GetDeathDate());
}

const CReligion& CharacterSecretReligion(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && ruler->m_SecretReligion != nullptr ? *ruler->m_SecretReligion : GetNullReligion();
}

// The money line: green with a plus above 0, yellow at 0, red below.
CString CharacterScopeMoneyLine(const char* key, CFixedPoint64 value)
{
    const CFixedPoint64 zero;
    const char* colour = zero < value ? "G+" : value < zero ? "R" : "Y";
    return LocalizeKnownKey(key) + ": " + COLOR_ESCAPE + colour + ToString(value, 2) + COLOR_ESCAPE + "W";
}

CString CharacterMonthlyIncomeText(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    const CFixedPoint64 zero;
    const CFixedPoint64 gold = ruler != nullptr ? ruler->m_Money[MONEY_MONTHLY_BALANCE] : zero;
    CString text = CharacterScopeMoneyLine("MONTHLY_GOLD", gold);
    if (ruler == nullptr || ruler->m_Money[MONEY_EXPENSE] == zero)
        return text;
    text += "\n" + LocalizeKnownKey("MONTHLY_INCOME") + ": " + COLOR_ESCAPE + "G+" +
            ToString(ruler->m_Money[MONEY_INCOME], 2) + COLOR_ESCAPE + "W";
    text += "\n" + LocalizeKnownKey("MONTHLY_EXPENSES") + ": " + COLOR_ESCAPE + "R-" +
            ToString(ruler->m_Money[MONEY_EXPENSE], 2) + COLOR_ESCAPE + "W";
    return text;
}

// "MONTHLY_PRESTIGE: §G+1.50§W": red below 0, green with a plus above, yellow at 0.
CString CharacterScopeScoreLine(const CString& label, CFixedPoint value)
{
    const char* colour = value.GetRaw() < 0 ? "R" : value.GetRaw() > 0 ? "G+" : "Y";
    return label + ": " + COLOR_ESCAPE + colour + ToString(value, 2) + COLOR_ESCAPE + "W";
}

CString CharacterMonthlyScoreText(const CCharacter& character, int32_t id)
{
    CFixedPoint value;
    CString breakdown;
    CString* explanation = id == 42 || id == 44 ? &breakdown : nullptr;
    if (id == 41 || id == 42)
        character.GetMonthlyPrestigeBreakdown(value, explanation, false);
    else
        character.GetMonthlyPietyBreakdown(value, explanation);
    if (explanation != nullptr)
        return breakdown;
    if (id == 41)
        return CharacterScopeScoreLine(LocalizeKnownKey("MONTHLY_PRESTIGE"), value);
    // The piety label may name the faith's own word for piety through commands of its own.
    CLocalizationScopeContext context;
    context.SetCharacter(const_cast<CCharacter*>(&character));
    return CharacterScopeScoreLine(context.Expand(LocalizeKnownKey("MONTHLY_PIETY")), value);
}

// Up to three titles, primary first, one per line.
CString CharacterPrimaryTitlesText(const CCharacter& character)
{
    std::vector<const CTitle*> titles;
    character.GetPrimaryTitles(titles, 3);
    CString text;
    for (size_t index = 0; index < titles.size() && index < 3; ++index) {
        const CTitle& title = *titles[index];
        if (index > 0)
            text += "\n";
        if (const auto* landed = dynamic_cast<const CLandedTitle*>(&title)) {
            text += landed->GetRankNameFor(TITLE_NAME_NO_HOLDING_TYPE, character.GetGovernment(), &character, false) +
                    " " + LocalizeKnownKey("OF") + " " + landed->GetName();
        } else if (title.IsJobTitle()) {
            text += title.GetNameFor(character) + " " + LocalizeKnownKey("OF") + " " +
                    character.GetHost().GetPrimaryTitle().GetName();
        } else {
            text += title.GetNameFor(character);
        }
    }
    return text;
}

CString CharacterPlayerRelationText(const CCharacter& character, bool capitalise)
{
    CCharacter& player = CCurrentGameState::GetLocalCharacter();
    if (&player == &character)
        return "\n" + LocalizeKnownKey("YOU");
    CString relation = character.GetRelationTypeName(player.GetEmployer(), false);
    if (relation.empty())
        return CString();
    if (capitalise)
        relation.CapitalizeFirst();
    CLocalizedText text = GetLocalizedText("YOUR_RELATION");
    text.AddVariable("RELATION", relation);
    return "\n" + Localize(text);
}

// The job title's name for the character when its job has a council seat; false otherwise.
bool CharacterJobTitleText(const CCharacter& character, CString& text)
{
    const CJobTitle& job = character.GetJob();
    if (!job.IsValid() || job.GetCouncilPosition() < 0)
        return false;
    text = job.GetNameFor(character);
    return true;
}

CString CharacterCouncilName(const CCharacter& character, int32_t seat, bool holderOfOwnCouncil)
{
    const CJobTitle& job = CharacterScopeCouncilJob(seat);
    if (holderOfOwnCouncil) {
        CCharacter& holder = character.GetDemesne().GetSeatHolder(job);
        if (holder.IsValid())
            return job.GetNameFor(holder);
    }
    return job.GetNameFor(character);
}

// The first (even ids) or second text of the opinion breakdown toward the local player's character (22, 23)
// or toward the liege (24, 25); the output stays as it was toward the character itself.
void CharacterOpinionText(const CCharacter& character, int32_t id, CString& output)
{
    const bool ofLiege = id >= 24;
    const CCharacter& other = ofLiege ? character.GetLiege() : CCurrentGameState::GetLocalCharacter();
    if (&other == &character)
        return;
    CTooltipText tooltip;
    character.GetOpinionTooltip(tooltip, other, ofLiege, false, false);
    output = id % 2 == 0 ? tooltip.m_Text : tooltip.m_Description;
}

// The name of the human who plays the character, when it is one of several humans; empty otherwise.
CString CharacterHumanName(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (ruler == nullptr || (ruler->m_Flags2 & RULER2_HUMAN) == 0 || state == nullptr)
        return CString();
    int32_t humans = 0;
    const CHumanPlayer* own = nullptr;
    for (const auto& player : state->GetHumanPlayers()) {
        if (!player->GetCharacter().IsValid())
            continue;
        ++humans;
        if (&player->GetCharacter() == &character)
            own = player.get();
    }
    return humans > 1 && own != nullptr ? own->GetName() : CString();
}

}  // namespace

const CScopeTableEntry* GetCharacterLinkTable(int32_t& count)
{
    count = int32_t(std::size(CharacterLinks));
    return CharacterLinks;
}

const CScopeTableEntry* GetCharacterValueTable(int32_t& count)
{
    count = int32_t(std::size(CharacterValues));
    return CharacterValues;
}

void ResolveCharacterLink(void* object, CLocalizationScopeContext& context, int32_t id)
{
    CCharacter& character = *static_cast<CCharacter*>(object);
    switch (id) {
    case 0:
        context.SetCharacter(&character.GetFather());
        break;
    case 1:
        context.SetCharacter(&character.GetRealFather());
        break;
    case 2:
        context.SetCharacter(character.GetRealFather().IsValid() ? &character.GetRealFather() : &character.GetFather());
        break;
    case 3:
        context.SetCharacter(&character.GetMother());
        break;
    case 4:
        context.SetCharacter(&character.GetTwin());
        break;
    case 5:
        if (!character.GetSpouses().empty())
            context.SetCharacter(character.GetSpouses().back());
        break;
    case 6:
        LinkCharacterIfValid(context, character.GetBetrothed());
        break;
    case 7:
        if (const CCharRulerData* ruler = character.GetRulerData(); ruler != nullptr && !ruler->m_Lovers.empty())
            LinkCharacterIfValid(context, *ruler->m_Lovers.back());
        break;
    case 8:
        if (const CCharRulerData* ruler = character.GetRulerData(); ruler != nullptr && ruler->m_Reincarnation)
            LinkCharacterIfValid(context, *ruler->m_Reincarnation);
        break;
    case 9:
        context.SetCharacter(&character.GetLiege());
        break;
    case 10:
        context.SetCharacter(&character.GetHost());
        break;
    case 11:
        context.SetCharacter(&character.GetEmployer());
        break;
    case 12:
        context.SetCharacter(&CharacterTopLiege(character));
        break;
    case 13: {
        const std::vector<CCharacter*>& line = character.GetPrimaryTitle().GetLineOfSuccession();
        context.SetCharacter(line.empty() ? &GetNullCharacter() : line.front());
        break;
    }
    case 14: {
        const CCharRulerData* ruler = character.GetRulerData();
        context.SetCharacter(ruler != nullptr && ruler->m_Guardian != nullptr ? ruler->m_Guardian
                                                                              : &GetNullCharacter());
        break;
    }
    case 15:
        context.SetCharacter(&character.GetRegent());
        break;
    case 16:
        context.SetCharacter(&character.GetReligion().GetReligiousHead());
        break;
    case 17:
        if (CLandedTitle& title = character.GetEmployer().GetPrimaryTitle(); title.IsValid())
            context.SetTitle(&title);
        break;
    case 20:
        context.SetTitle(&CharacterTopLiege(character).GetPrimaryTitle());
        break;
    case 21:
        LinkProvinceById(context, character.GetActionLocationDesc(nullptr));
        break;
    case 22:
        LinkProvinceById(context, character.GetEmployer().GetCapital());
        break;
    case 23:
        context.SetReligion(&character.GetReligion());
        break;
    case 24:
        context.SetReligion(&CharacterSecretReligion(character));
        break;
    case 25: {
        const CReligion& secret = CharacterSecretReligion(character);
        context.SetReligion(secret.IsValid() ? &secret : &character.GetReligion());
        break;
    }
    case 26:
        context.SetCulture(&character.GetCulture());
        break;
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
        context.SetCharacter(&character.GetEmployer().GetDemesne().GetSeatHolder(CharacterScopeCouncilJob(id - 27)));
        break;
    case 32:
        if (const CCharRulerData* ruler = character.GetRulerData();
            character.IsValid() && ruler != nullptr && !ruler->m_Unborn.empty())
            context.SetCharacter(&ruler->m_Unborn.front()->GetFather());
        break;
    case 38: {
        auto* killer =
            dynamic_cast<CCharacter*>(FindPersistentObject(CPersistentId(CHARACTER_ID_TYPE, character.GetKillerId())));
        context.SetCharacter(killer != nullptr ? killer : &GetNullCharacter());
        break;
    }
    case 39:
        if (!character.GetChildren().empty())
            context.SetCharacter(character.GetChildren().front());
        break;
    case 40:
        context.SetCharacter(&CCurrentGameState::GetLocalCharacter());
        break;
    case 42:
        context.SetObject(SCOPE_KIND_GOVERNMENT, const_cast<CGovernment*>(&character.GetGovernment()));
        break;
    case 43:
        context.SetCharacter(&character.GetEducator());
        break;
    default:
        // Plots, sieges, battles, supported claimants, mercenary capitals, clans, societies and offmap
        // powers lead nowhere until their records exist.
        break;
    }
}

void ResolveCharacterValue(void* object, CString& output, int32_t id)
{
    const CCharacter& character = *static_cast<const CCharacter*>(object);
    if (!character.IsValid()) {
        output.clear();
        return;
    }
    for (const SGenderedWord& word : GenderedWords) {
        if (word.id != id)
            continue;
        output = LocalizeKnownKey(character.IsFemale() ? word.female : word.male);
        if (word.capitalise)
            output.CapitalizeFirst();
        return;
    }
    CLandedTitle& naming = character.GetNamingTitle();
    switch (id) {
    case 0:
        output = character.GetFirstName();
        break;
    case 1:
        output = character.GetNameWithDynastyAlt(naming);
        break;
    case 2:
        output = character.GetDisplayName();
        break;
    case 3:
        output = character.GetBirthName().empty() ? character.GetFirstName() : character.GetBirthName();
        break;
    case 4:
        output = character.GetDisplayName(naming, nullptr, true);
        break;
    case 5:
        output = character.GetNameWithDynasty(naming);
        break;
    case 6:
    case 7:
        output = character.GetTitle(id == 7);
        break;
    case 8:
        output = character.GetTitledName(naming, false);
        break;
    case 9:
        output = WithNickname(character, character.GetTitledName(naming, false));
        break;
    case 10:
    case 11:
        output = character.GetTitledFirstName(naming, true, id == 10);
        break;
    case 12:
        output = WithNickname(character, character.GetFirstName());
        break;
    case 13:
        output = WithNickname(character, character.GetTitledFirstName(naming, true, true));
        break;
    case 14:
        output = character.GetDynasty().IsValid() ? character.GetDynasty().GetName() : CString();
        break;
    case 15:
        output = character.GetDynasty().IsValid() ? LastWord(character.GetDynasty().GetName()) : CString();
        break;
    case 16:
        output = character.GetHighestTitleText();
        break;
    case 17:
        output = character.GetHighestTitlesText();
        break;
    case 19:
        output = LocalizeKnownKey("CH_BORN") + ": " + COLOR_ESCAPE + "Y" +
                 character.GetBirthDate().ToLocalizedString(false) + COLOR_ESCAPE + "W";
        if (IsDeadForCharacterScope(character))
            output += "\n" + character.GetDeathText();
        break;
    case 22:
    case 23:
    case 24:
    case 25:
        CharacterOpinionText(character, id, output);
        break;
    case 26:
    case 28:
    case 30:
    case 32:
    case 34:
        output = AttributeText(character, (id - 26) / 2);
        break;
    case 27:
    case 29:
    case 31:
    case 33:
    case 35:
        output = AttributeBreakdown(character, (id - 27) / 2);
        if (const CCharRulerData* ruler = character.GetRulerData();
            ruler != nullptr && !IsDeadForCharacterScope(character)) {
            output += BuildModifierSourcesTooltip(ruler->m_ModifierTotals, AttributeModifierKind((id - 27) / 2));
            output += BuildModifierSourcesTooltip(ruler->m_ModifierTotals, AttributePenaltyModifierKind((id - 27) / 2));
        }
        break;
    case 37:
        output = ToString(character.GetAge());
        break;
    case 38:
        output = character.GetDeathDateText();
        break;
    case 39:
        output = character.GetBirthDate().ToLocalizedString(false);
        break;
    case 36:
        if (const CDemesne& demesne = character.GetDemesne(); demesne.IsValid()) {
            CTooltipText tooltip;
            BuildDemesneSizeTooltip(demesne, tooltip);
            output = tooltip.m_Text + "\n" + tooltip.m_Description;
        }
        break;
    case 40:
        output = CharacterMonthlyIncomeText(character);
        break;
    case 41:
    case 42:
    case 43:
    case 44:
        output = CharacterMonthlyScoreText(character, id);
        break;
    case 46:
    case 47:
        character.GetStatusInfo(output, id == 47);
        break;
    case 45:
        output = CharacterPrimaryTitlesText(character);
        break;
    case 79:
        CharacterJobTitleText(character, output);
        break;
    case 95:
    case 96:
        if (CString text = CharacterPlayerRelationText(character, id == 96); !text.empty())
            output = text;
        break;
    case 97:
    case 98:
    case 99:
    case 100:
    case 101:
        output = CharacterCouncilName(character, id - 97, false);
        break;
    case 102:
    case 103:
    case 104:
    case 105:
    case 106:
        output = CharacterCouncilName(character, id - 102, true);
        break;
    case 109:
        output = ToString(int32_t(character.GetId()));
        break;
    case 107:
    case 108:
        output = character.GetDeathReasonText();
        if (id == 108)
            output.CapitalizeFirst();
        break;
    case 114:
    case 115:
    case 116: {
        const CString name = CharacterHumanName(character);
        output = name.empty() ? CString() : id == 114 ? name : id == 115 ? "\n" + name : " " + name + "\n";
        break;
    }
    default:
        // Texts of records that do not exist yet (objectives, societies, quests) leave the output as it was.
        break;
    }
}

bool IsCharacterValueVerbatim(int32_t id)
{
    // Names players choose and peers send, texts built from them, numbers and dates.
    switch (id) {
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 46:
    case 47:
    case 79:
    case 97:
    case 98:
    case 99:
    case 100:
    case 101:
    case 102:
    case 103:
    case 104:
    case 105:
    case 106:
    case 107:
    case 108:
    case 109:
    case 114:
    case 115:
    case 116:
    case 121:
    case 124:
        return true;
    default:
        return id >= 0 && id <= 19;
    }
}

CScopeKindCallbacks GetCharacterScopeCallbacks()
{
    return CScopeKindCallbacks{GetCharacterLinkTable, ResolveCharacterLink, GetCharacterValueTable,
                               ResolveCharacterValue, IsCharacterValueVerbatim};
}
