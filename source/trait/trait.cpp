// CTrait: its defaults, its reader, the resolution of its references and its customisation cost.
#include "source/trait/trait.h"

#include <algorithm>
#include <cctype>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/numberscan.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "source/defines/defines.h"
#include "source/main/gamelogchannel.h"
#include "source/modifier/modifierkind.h"
#include "source/modifier/modifiertypes.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/script/scope.h"
#include "source/script/trigger.h"
#include "source/title/landedtitle.h"
#include "source/trait/traitdatabase.h"

namespace {

struct SKeyedFlag
{
    int32_t key;
    ETraitFlag flag;
};

// The flags a yes/no key of the file sets.
constexpr SKeyedFlag TraitFlagKeys[] = {
    {KW_lifestyle, TRAIT_LIFESTYLE},
    {KW_is_health, TRAIT_HEALTH},
    {KW_is_epidemic, TRAIT_EPIDEMIC},
    {KW_is_illness, TRAIT_ILLNESS},
    {KW_agnatic, TRAIT_AGNATIC},
    {KW_enatic, TRAIT_ENATIC},
    {KW_incapacitating, TRAIT_INCAPACITATING},
    {KW_pilgrimage, TRAIT_PILGRIMAGE},
    {KW_in_hiding, TRAIT_IN_HIDING},
    {KW_inbred, TRAIT_INBRED},
    {KW_education, TRAIT_EDUCATION},
    {KW_personality, TRAIT_PERSONALITY},
    {KW_leader, TRAIT_LEADER},
    {KW_immortal, TRAIT_IMMORTAL},
    {KW_cached, TRAIT_CACHED},
    {KW_cannot_marry, TRAIT_CANNOT_MARRY},
    {KW_blinding, TRAIT_BLINDING},
    {KW_cannot_inherit, TRAIT_CANNOT_INHERIT},
    {KW_rebel_inherited, TRAIT_REBEL_INHERITED},
    {KW_religious, TRAIT_RELIGIOUS},
    {KW_prevent_decadence, TRAIT_PREVENT_DECADENCE},
    {KW_childhood, TRAIT_CHILDHOOD},
    {KW_can_hold_titles, TRAIT_CAN_HOLD_TITLES},
    {KW_is_symptom, TRAIT_SYMPTOM},
    {KW_vice, TRAIT_VICE},
    {KW_virtue, TRAIT_VIRTUE},
    {KW_succession_gfx, TRAIT_SUCCESSION_GFX},
};

struct SKeyedText
{
    int32_t key;
    ETraitText text;
};

constexpr SKeyedText TextKeys[] = {
    {KW_male_insult, TRAIT_TEXT_MALE_INSULT},
    {KW_male_compliment, TRAIT_TEXT_MALE_COMPLIMENT},
    {KW_female_insult, TRAIT_TEXT_FEMALE_INSULT},
    {KW_female_compliment, TRAIT_TEXT_FEMALE_COMPLIMENT},
    {KW_male_insult_adj, TRAIT_TEXT_MALE_INSULT_ADJ},
    {KW_male_compliment_adj, TRAIT_TEXT_MALE_COMPLIMENT_ADJ},
    {KW_female_insult_adj, TRAIT_TEXT_FEMALE_INSULT_ADJ},
    {KW_female_compliment_adj, TRAIT_TEXT_FEMALE_COMPLIMENT_ADJ},
    {KW_child_insult, TRAIT_TEXT_CHILD_INSULT},
    {KW_child_compliment, TRAIT_TEXT_CHILD_COMPLIMENT},
    {KW_child_insult_adj, TRAIT_TEXT_CHILD_INSULT_ADJ},
    {KW_child_compliment_adj, TRAIT_TEXT_CHILD_COMPLIMENT_ADJ},
};

struct SKeyedOpinion
{
    int32_t key;
    ETraitOpinion opinion;
};

constexpr SKeyedOpinion OpinionKeys[] = {
    {KW_church_opinion, TRAIT_OPINION_CHURCH},
    {KW_spouse_opinion, TRAIT_OPINION_SPOUSE},
    {KW_sex_appeal_opinion, TRAIT_OPINION_SEX_APPEAL},
    {KW_vassal_opinion, TRAIT_OPINION_VASSAL},
    {KW_liege_opinion, TRAIT_OPINION_LIEGE},
    {KW_infidel_opinion, TRAIT_OPINION_INFIDEL},
    {KW_opposite_opinion, TRAIT_OPINION_OPPOSITE},
    {KW_same_opinion, TRAIT_OPINION_SAME},
    {KW_same_opinion_if_same_religion, TRAIT_OPINION_SAME_IF_SAME_RELIGION},
    {KW_same_religion_opinion, TRAIT_OPINION_SAME_RELIGION},
    {KW_twin_opinion, TRAIT_OPINION_TWIN},
    {KW_ambition_opinion, TRAIT_OPINION_AMBITION},
    {KW_tribal_opinion, TRAIT_OPINION_TRIBAL},
    {KW_unreformed_tribal_opinion, TRAIT_OPINION_UNREFORMED_TRIBAL},
};

CString SearchNameOf(const CString& name)
{
    CString search = name;
    search.RemoveAccents();
    for (char& c : search)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return search;
}

int32_t TokenOf(const CString& text)
{
    try {
        return int32_t(GetOrAddTokenId(text));
    } catch (const std::runtime_error&) {
        return -1;
    }
}

// A term of the cost: value (thousandths) × constant (thousandths) / 1000, truncated.
int64_t CostTerm(int64_t value, CFixedPoint constant)
{
    return value * constant.GetRaw() / 1000;
}

}  // namespace

CTrait::CTrait(const CString& key, int32_t index)
    : CKeyedModifier(key), m_CountryModifier(key), m_ProvinceModifier(key), m_Index(uint16_t(index)),
      m_OpinionToken(TokenOf(key + "_opinion")), m_OpinionOfToken(TokenOf("opinion_of_" + key))
{
    m_SearchName = SearchNameOf(GetName());
    m_Flags[TRAIT_CAN_HOLD_TITLES] = true;
    m_Flags[TRAIT_LUNATIC] = key == "lunatic";
    m_Flags[TRAIT_DECADENT] = key == "decadent";
}

CTrait::~CTrait() = default;

bool CTrait::IsOppositeOf(int32_t index) const
{
    return std::find(m_OppositeIndices.begin(), m_OppositeIndices.end(), index) != m_OppositeIndices.end();
}

int32_t CTrait::GetCounterKind() const
{
    if (m_InheritChance > 0)
        return TRAIT_COUNTER_INHERITABLE;
    if (IsPersonality())
        return TRAIT_COUNTER_PERSONALITY;
    if (IsLifestyle())
        return TRAIT_COUNTER_LIFESTYLE;
    if (IsHealth())
        return TRAIT_COUNTER_HEALTH;
    return -1;
}

int32_t CTrait::GetDisplayPriority() const
{
    if (HasFlag(TRAIT_EDUCATION))
        return 1000;
    if (HasFlag(TRAIT_LEADER))
        return 975;
    if (m_CasteTier != 0)
        return 950;
    if (!m_ReligiousBranch.empty())
        return 900;
    if (IsLifestyle())
        return 800;
    if (IsPersonality())
        return 500;
    if (HasFlag(TRAIT_INCAPACITATING))
        return 10;
    if (IsHealth())
        return 100;
    if (HasFlag(TRAIT_EPIDEMIC))
        return 90;
    return 900;
}

bool CTrait::IsAllowedFor(const CCharacter& character) const
{
    if (m_Potential == nullptr)
        return true;
    const CScope scope(const_cast<CCharacter&>(character), GetNullTitle());
    return m_Potential->Evaluate(scope);
}

int32_t CTrait::ReadMember(CParser& parser, int32_t key)
{
    const bool block = parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE;
    switch (key) {
    case KW_opposites: {
        if (!block)
            return parser.ReportMalformed(), parser.SkipValue();
        std::vector<CString> names;
        parser.ReadStringList(names);
        m_OppositeNames.insert(m_OppositeNames.end(), names.begin(), names.end());
        return 1;
    }
    case KW_opinions:
        if (!block)
            return parser.ReportMalformed(), parser.SkipValue();
        return ReadOpinions(parser);
    case KW_country:
    case KW_province:
        if (!block)
            return parser.ReportMalformed(), parser.SkipValue();
        return (key == KW_country ? m_CountryModifier : m_ProvinceModifier).Read(parser);
    case KW_potential:
        if (!block)
            return parser.ReportMalformed(), parser.SkipValue();
        if (m_Potential == nullptr)
            m_Potential = std::make_unique<CCompoundTrigger>();
        return m_Potential->Read(parser);
    default:
        break;
    }
    if (!block && ReadFlagOrNumber(parser, key))
        return 1;
    const CString text = parser.GetTokenText();
    static const CString tolerates = "tolerates_";
    if (text.size() > tolerates.size() && text.compare(0, tolerates.size(), tolerates) == 0) {
        const CReligion* religion = ReligionDatabase::Instance().GetReligion(text.substr(tolerates.size()));
        if (religion != nullptr && religion->IsValid()) {
            m_ToleratedReligions.push_back(religion);
            return parser.SkipValue();
        }
    }
    return CKeyedModifier::ReadMember(parser, key);
}

bool CTrait::ReadFlagOrNumber(CParser& parser, int32_t key)
{
    for (const SKeyedFlag& entry : TraitFlagKeys) {
        if (entry.key == key) {
            parser.ReadBool(m_Flags[entry.flag]);
            return true;
        }
    }
    for (const SKeyedOpinion& entry : OpinionKeys) {
        if (entry.key == key) {
            parser.ReadInt(m_Opinions[entry.opinion]);
            return true;
        }
    }
    for (const SKeyedText& entry : TextKeys) {
        if (entry.key == key) {
            CString value;
            parser.ReadString(value);
            m_Texts[entry.text] = LocalizeKnownKey(value);
            return true;
        }
    }
    int32_t* number = nullptr;
    switch (key) {
    case KW_ai_honor:
        number = &m_AIValues[TRAIT_AI_HONOR];
        break;
    case KW_ai_rationality:
        number = &m_AIValues[TRAIT_AI_RATIONALITY];
        break;
    case KW_ai_ambition:
        number = &m_AIValues[TRAIT_AI_AMBITION];
        break;
    case KW_ai_greed:
        number = &m_AIValues[TRAIT_AI_GREED];
        break;
    case KW_ai_zeal:
        number = &m_AIValues[TRAIT_AI_ZEAL];
        break;
    case KW_inherit_chance:
        number = &m_InheritChance;
        break;
    case KW_both_parent_has_trait_inherit_chance:
        number = &m_BothParentsInheritChance;
        break;
    case KW_yendrim_cost:
        m_HasCustomisationCost = true;
        number = &m_CustomisationCost;
        break;
    case KW_leadership_traits:
        number = &m_LeadershipTraits;
        break;
    case KW_birth:
        number = &m_Birth;
        break;
    case KW_caste_tier:
        number = &m_CasteTier;
        break;
    default:
        break;
    }
    if (number != nullptr) {
        parser.ReadInt(*number);
        return true;
    }
    bool yes = false;
    switch (key) {
    case KW_congenital:
        // Checked, kept nowhere.
        parser.ReadBool(yes);
        return true;
    case KW_customizer:
        parser.ReadBool(m_Customizer);
        return true;
    case KW_random:
        if (parser.ReadBool(yes))
            m_Flags[TRAIT_NOT_RANDOM] = !yes;
        return true;
    case KW_hidden:
    case KW_hidden_from_others:
    case KW_same_trait_visibility:
        if (parser.ReadBool(yes) && yes) {
            m_Visibility = key == KW_hidden               ? TRAIT_NEVER_VISIBLE
                           : key == KW_hidden_from_others ? TRAIT_VISIBLE_TO_HOLDER
                                                          : TRAIT_VISIBLE_TO_SAME;
        }
        return true;
    case KW_religious_branch:
        parser.ReadString(m_ReligiousBranch);
        return true;
    default:
        break;
    }
    CString value;
    switch (key) {
    case KW_combat: {
        parser.ReadString(value);
        const int32_t id = FindTokenId(value);
        m_CombatTactic = id == KW_rally          ? TRAIT_TACTIC_RALLY
                         : id == KW_envelope     ? TRAIT_TACTIC_ENVELOPE
                         : id == KW_wedge        ? TRAIT_TACTIC_WEDGE
                         : id == KW_hold_ground  ? TRAIT_TACTIC_HOLD_GROUND
                         : id == KW_force_attack ? TRAIT_TACTIC_FORCE_ATTACK
                                                 : TRAIT_TACTIC_NONE;
        return true;
    }
    case KW_attribute: {
        parser.ReadString(value);
        const int32_t id = FindTokenId(value);
        m_Attribute = id == KW_martial       ? ATTRIBUTE_MARTIAL
                      : id == KW_stewardship ? ATTRIBUTE_STEWARDSHIP
                      : id == KW_intrigue    ? ATTRIBUTE_INTRIGUE
                      : id == KW_learning    ? ATTRIBUTE_LEARNING
                                             : ATTRIBUTE_DIPLOMACY;
        return true;
    }
    default:
        return false;
    }
}

int32_t CTrait::ReadOpinions(CParser& parser)
{
    if (!parser.EnterObject())
        return 0;
    while (parser.ReadStatement()) {
        if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE) {
            parser.ReportMalformed();
            parser.SkipValue();
            continue;
        }
        // A value that is no number reads as 0.
        m_OpinionEntries.push_back({parser.GetTokenText(), 0, ScanDecimal(parser.GetTokrhs().GetText())});
    }
    parser.LeaveObject();
    return parser.GetLexer().Next();
}

void CTrait::ResolveReferences()
{
    CTraitDatabase& database = CTraitDatabase::Instance();
    // Each pair of traits that name each other is made opposite on both sides, and each naming is logged
    // once: the second of two traits that name each other finds itself listed already and still logs.
    std::vector<int32_t> named;
    for (const CString& name : m_OppositeNames) {
        CTrait* other = database.FindMutable(name);
        if (other == nullptr || !other->IsValid()) {
            LOG_LINE(LOG_ERROR) << "Try to make unknown trait " << name << " into opposite of " << GetKey()
                                << std::endl;
            continue;
        }
        const int32_t index = other->GetIndex();
        if (std::find(named.begin(), named.end(), index) != named.end())
            continue;
        named.push_back(index);
        if (!IsOppositeOf(index))
            m_OppositeIndices.push_back(index);
        if (!other->IsOppositeOf(GetIndex()))
            other->m_OppositeIndices.push_back(GetIndex());
        LOG_LINE(LOG_SETUP) << "Made " << name << " into opposite of " << GetKey() << std::endl;
    }
    m_OppositeNames.clear();

    std::erase_if(m_OpinionEntries, [this, &database](SOpinionEntry& entry) {
        if (entry.traitIndex != 0) {
            const CTrait& named = database.GetTrait(entry.traitIndex);
            LOG_LINE(LOG_ERROR) << "Double opinion " << named.GetName() << " for trait " << GetKey() << std::endl;
            return true;
        }
        const CTrait& named = database.FindByKey(entry.traitKey);
        if (!named.IsValid()) {
            LOG_LINE(LOG_ERROR) << "Illegal opinion of " << entry.traitKey << " for trait " << GetKey() << std::endl;
            return true;
        }
        entry.traitIndex = named.GetIndex();
        return false;
    });

    if (!m_HasCustomisationCost)
        m_CustomisationCost = ComputeCustomisationCost();
}

int32_t CTrait::ComputeCustomisationCost() const
{
    using namespace NDefines::NRulerDesigner;
    const auto kind = [this](int32_t number) { return int64_t(GetValue(number).GetRaw()); };
    const auto defined = [this](const char* key) {
        const int32_t id = FindTokenId(key);
        for (const DefinedValue& value : GetDefinedValues()) {
            if (value.first == id)
                return int64_t(value.second);
        }
        return int64_t(0);
    };
    const auto opinion = [this](ETraitOpinion which) { return int64_t(m_Opinions[which]) * 1000; };
    const auto kindOf = [](const char* key) {
        const int32_t id = FindTokenId(key);
        for (int32_t number = 0; number < MODIFIER_KIND_COUNT; ++number) {
            if (GetModifierKind(number).GetKeyId() == id)
                return number;
        }
        return -1;
    };
    static const int32_t prestige = kindOf("monthly_character_prestige");
    static const int32_t piety = kindOf("monthly_character_piety");
    static const int32_t wealth = kindOf("monthly_character_wealth");
    static const int32_t tax = kindOf("global_tax_modifier");
    static const int32_t dynasty = kindOf("dynasty_opinion");
    static const int32_t general = kindOf("general_opinion");

    int64_t sum = CostTerm(kind(prestige), COST_MONTHLY_PRESTIGE) + CostTerm(kind(piety), COST_MONTHLY_PIETY) +
                  CostTerm(kind(wealth), COST_MONTHLY_WEALTH) + CostTerm(kind(tax), COST_GLOBAL_TAX);
    // A trait has no command modifier until the combat code reads one: its three terms are 0.
    sum += CostTerm(defined("muslim_opinion"), COST_MUSLIM_OPINION);
    sum += CostTerm(defined("jewish_opinion"), COST_JEWISH_OPINION);
    sum += CostTerm(defined("christian_opinion"), COST_CHRISTIAN_OPINION);
    sum += CostTerm(defined("zoroastrian_opinion"), COST_ZOROASTRIAN_OPINION);
    sum += CostTerm(opinion(TRAIT_OPINION_CHURCH), COST_CHURCH_OPINION);
    sum += CostTerm(opinion(TRAIT_OPINION_SPOUSE), COST_SPOUCE_OPINION);
    sum += CostTerm(opinion(TRAIT_OPINION_SEX_APPEAL), COST_SEXAPPEAL_OPINION);
    sum += CostTerm(kind(dynasty), COST_DYNASTY_OPINION);
    sum += CostTerm(opinion(TRAIT_OPINION_VASSAL), COST_VASSAL_OPINION);
    sum += CostTerm(opinion(TRAIT_OPINION_LIEGE), COST_LIEGE_OPINION);
    sum += CostTerm(opinion(TRAIT_OPINION_INFIDEL), COST_INFIDEL_OPINION);
    sum += CostTerm(opinion(TRAIT_OPINION_OPPOSITE), COST_OPPOSITE_TRAIT_OPINION);
    sum += CostTerm(opinion(TRAIT_OPINION_SAME), COST_SAME_TRAIT_OPINION);
    sum += CostTerm(opinion(TRAIT_OPINION_SAME_IF_SAME_RELIGION), COST_SAME_TRAIT_OPINION);
    sum += CostTerm(opinion(TRAIT_OPINION_SAME_RELIGION), COST_SAME_RELIGION_OPINION);
    sum += CostTerm(opinion(TRAIT_OPINION_AMBITION), COST_AMBITION_OPINION);
    sum += CostTerm(opinion(TRAIT_OPINION_TRIBAL), COST_TRIBAL_OPINION);
    sum += CostTerm(opinion(TRAIT_OPINION_UNREFORMED_TRIBAL), COST_UNREFORMED_TRIBAL_OPINION);
    sum += CostTerm(kind(general), COST_GENERAL_OPINION);
    const int32_t attributes[][2] = {
        {MODIFIER_KIND_MARTIAL, MODIFIER_KIND_MARTIAL_PENALTY},
        {MODIFIER_KIND_INTRIGUE, MODIFIER_KIND_INTRIGUE_PENALTY},
        {MODIFIER_KIND_DIPLOMACY, MODIFIER_KIND_DIPLOMACY_PENALTY},
        {MODIFIER_KIND_STEWARDSHIP, MODIFIER_KIND_STEWARDSHIP_PENALTY},
        {MODIFIER_KIND_LEARNING, MODIFIER_KIND_LEARNING_PENALTY},
    };
    for (const auto& [attribute, penalty] : attributes)
        sum += CostTerm(kind(attribute) + std::min<int64_t>(0, kind(penalty)), COST_ATTRIB);
    sum += CostTerm(kind(MODIFIER_KIND_HEALTH) + std::min<int64_t>(0, kind(MODIFIER_KIND_HEALTH_PENALTY)), COST_HEALTH);
    sum += CostTerm(kind(MODIFIER_KIND_COMBAT_RATING) + std::min<int64_t>(0, kind(MODIFIER_KIND_COMBAT_RATING)),
                    COST_COMBAT_RATING);
    sum += std::clamp<int64_t>(
        CostTerm(kind(MODIFIER_KIND_FERTILITY) + std::min<int64_t>(0, kind(MODIFIER_KIND_FERTILITY_PENALTY)),
                 COST_FERTILITY),
        -50000, 50000);
    const int64_t rounded = sum >= 0 ? (sum + 500) / 1000 : (sum - 500) / 1000;
    return int32_t(std::clamp<int64_t>(rounded, INT32_MIN, INT32_MAX));
}
