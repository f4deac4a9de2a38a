// CCurrentGameState: the checksums of the world that peers compare around every command, the dump of a
// difference and the one out-of-sync report of a campaign.
#include <algorithm>
#include <set>
#include <string>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/random.h"
#include "korvathlib/session/session.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/event/playerevent.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/currentgamestateparts.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestatecommands/outofsynchcommand.h"
#include "source/orvelidler/orvelidler.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/war/war.h"

namespace {

enum EChecksum : int32_t
{
    CHECKSUM_RANDOM_SEED,
    CHECKSUM_RANDOM_COUNT,
    CHECKSUM_OPEN_EVENT_IDS,
    CHECKSUM_PREVIOUS_EVENT_ID,
    CHECKSUM_UNITS,
    CHECKSUM_CHARACTERS,
    CHECKSUM_HUMANS,
    CHECKSUM_HUMANS_CHECK,
    CHECKSUM_PLOTS,
    CHECKSUM_MONEY,
    CHECKSUM_LOOKUP_TRAITS,
    CHECKSUM_CHAR_STATS,
    CHECKSUM_RULERS,
    CHECKSUM_TROOPS,
    CHECKSUM_SUBUNITS,
    CHECKSUM_MODIFIERS,
    CHECKSUM_JOBS,
    CHECKSUM_JOB_TARGETS,
    CHECKSUM_INDEX_SUM,
    CHECKSUM_SPOUSES,
    CHECKSUM_UNIT_MOVEMENT,
    CHECKSUM_CHARACTER_STATE_STATS,
    CHECKSUM_AGE,
    CHECKSUM_COMMANDERS,
    CHECKSUM_DEAD_BY_EVENT,
    CHECKSUM_CHARACTER_FLAGS,
    CHECKSUM_AMBITIONS,
    CHECKSUM_PRESTIGE,
    CHECKSUM_PIETY,
    CHECKSUM_OPINION,
    CHECKSUM_FACTIONS,
    CHECKSUM_BACKED_FACTIONS,
    CHECKSUM_FOCUS,
    CHECKSUM_POPULATION,
    CHECKSUM_MANPOWER,
    CHECKSUM_NOMAD_TITLES,
    CHECKSUM_WARS,
    CHECKSUM_WAR_ATTACKERS,
    CHECKSUM_WAR_ATTACKER_DATES,
    CHECKSUM_WAR_DEFENDERS,
    CHECKSUM_WAR_DEFENDER_DATES,
    CHECKSUM_WAR_BATTLES,
    CHECKSUM_WAR_CB_TYPES,
    CHECKSUM_TITLE_INDEXES,
    CHECKSUM_LAST_WORLD = CHECKSUM_TITLE_INDEXES,
};

constexpr const char* ChecksumNames[CCurrentGameState::ChecksumCount] = {
    "RANDOM_SEED",
    "RANDOM_COUNT",
    "OPEN_EVENT_IDS",
    "PREVIOUS_EVENT_ID",
    "UNITS",
    "CHARACTERS",
    "HUMANS",
    "HUMANS_CHECK",
    "PLOTS",
    "MONEY",
    "LOOKUP_TRAITS",
    "CHAR_STATS",
    "RULERS",
    "TROOPS",
    "SUBUNITS",
    "MODIFIERS",
    "JOBS",
    "JOB_TARGETS",
    "INDEX_SUM",
    "SPOUSES",
    "UNIT_MOVEMENT",
    "CHARACTER_STATE_STATS",
    "AGE",
    "COMMANDERS",
    "DEAD_BY_EVENT",
    "CHARACTER_FLAGS",
    "AMBITIONS",
    "PRESTIGE",
    "PIETY",
    "OPINION",
    "FACTIONS",
    "BACKED_FACTIONS",
    "FOCUS",
    "POPULATION",
    "MANPOWER",
    "NOMAD_TITLES",
    "WARS",
    "WAR_ATTACKERS",
    "WAR_ATTACKER_DATES",
    "WAR_DEFENDERS",
    "WAR_DEFENDER_DATES",
    "WAR_BATTLES",
    "WAR_CB_TYPES",
    "TITLE_INDEXES",
    "LIEGE_LEVIES",
    "RAISED_LEVIES",
    "ARTIFACTS",
    "CACHED_TROOPS",
    "CRUSADE_POT",
};

// Sums wrap at 32 bits on every machine alike.
uint32_t Mul(uint64_t a, int64_t b)
{
    return uint32_t(a * uint64_t(b));
}

// The world positions, each a sum over the character, war and title lists by 1-based position. Positions
// whose records the world does not hold yet (units standing in provinces, objectives, job actions, flags,
// ambitions, opinions, factions, focuses, nomad clans, battles, casus belli) stay 0 until they do.
void ComputeWorldChecksums(const CCurrentGameState& state, std::vector<uint32_t>& v)
{
    CCharacterManager& manager = const_cast<CCurrentGameState&>(state).GetCharacterManager();
    const std::vector<CCharacter*>& characters = manager.GetCharacters();
    v[CHECKSUM_CHARACTERS] = uint32_t(characters.size());
    uint32_t indexSum = 0;
    uint64_t position = 0;
    for (const CCharacter* character : characters) {
        ++position;
        const CCharRulerData* ruler = character->GetRulerData();
        if (ruler != nullptr && (ruler->m_Flags2 & RULER2_HUMAN) != 0)
            v[CHECKSUM_HUMANS] += uint32_t(position);
        if (!state.IsAIControlled(*character))
            v[CHECKSUM_HUMANS_CHECK] += uint32_t(position);
        if (ruler != nullptr)
            v[CHECKSUM_MONEY] += uint32_t(ruler->m_Money[MONEY_WEALTH].GetRaw() / CFixedPoint64::Scale);
        uint64_t traits = 0;
        for (uint16_t trait : character->GetTraits())
            traits += uint64_t(trait) + 1;
        v[CHECKSUM_LOOKUP_TRAITS] += Mul(position, int64_t(traits));
        int64_t effective = 0;
        for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute) {
            v[CHECKSUM_CHAR_STATS] += Mul(position, std::max(character->GetNaturalAttribute(attribute), 0));
            effective += character->GetAttribute(attribute);
        }
        v[CHECKSUM_CHARACTER_STATE_STATS] += Mul(position, effective);
        if (character->HoldsTitles())
            v[CHECKSUM_RULERS] += uint32_t(position);
        if (ruler != nullptr)
            v[CHECKSUM_MODIFIERS] += Mul(position, int64_t(ruler->m_DatedModifiers.size()));
        if (character->HasValidJob())
            v[CHECKSUM_JOBS] += uint32_t(position);
        indexSum += character->GetId();
        if (indexSum > 65535)
            indexSum -= 65535;
        const size_t consorts = ruler != nullptr ? ruler->m_Consorts.size() : 0;
        v[CHECKSUM_SPOUSES] += Mul(position, int64_t(character->GetSpouses().size() + consorts));
        v[CHECKSUM_AGE] += Mul(position, character->GetAge());
        if (character->IsCommanding())
            v[CHECKSUM_COMMANDERS] += uint32_t(position);
        if (ruler != nullptr && (ruler->m_Flags1 & RULER1_DEATH_PENDING) != 0)
            v[CHECKSUM_DEAD_BY_EVENT] += uint32_t(position);
        v[CHECKSUM_PRESTIGE] += uint32_t(character->GetPrestige().GetInt());
        v[CHECKSUM_PIETY] += uint32_t(character->GetPiety().GetInt());
    }
    v[CHECKSUM_INDEX_SUM] = (indexSum << 16) | indexSum;

    const auto& wars = state.GetActiveWars();
    v[CHECKSUM_WARS] = uint32_t(wars.size());
    position = 0;
    for (const std::unique_ptr<CWar>& war : wars) {
        ++position;
        v[CHECKSUM_WAR_ATTACKERS] += Mul(position, int64_t(war->GetAttackers().size()));
        v[CHECKSUM_WAR_DEFENDERS] += Mul(position, int64_t(war->GetDefenders().size()));
    }

    if (const CTitleDatabase* titles = CTitleDatabase::AccessInstance()) {
        for (const CLandedTitle* title : titles->GetTitles())
            v[CHECKSUM_TITLE_INDEXES] += title->GetId();
    }
}

}  // namespace

const char* CCurrentGameState::GetChecksumName(size_t position)
{
    return position < size_t(ChecksumCount) ? ChecksumNames[position] : "";
}

void CCurrentGameState::ComputeChecksums(std::vector<int32_t>& checksums, int32_t commandType) const
{
    std::vector<uint32_t> v(checksums.begin(), checksums.end());
    v.resize(size_t(ChecksumCount), 0);
    v[CHECKSUM_RANDOM_SEED] = uint32_t(GetSyncRandomSeed());
    v[CHECKSUM_RANDOM_COUNT] = uint32_t(GetSyncRandomCount());
    if (m_GameRunning) {
        uint32_t open = 0;
        for (const std::unique_ptr<CPlayerEvent>& event : GetPlayerEvents())
            open += uint32_t(event->GetId());
        v[CHECKSUM_OPEN_EVENT_IDS] = open;
        v[CHECKSUM_PREVIOUS_EVENT_ID] = uint32_t(m_LastPlayerEventId);
        if (GetRandomLogLevel() >= 1 && commandType == KW_daily_tick) {
            std::fill(v.begin() + ChecksumFirstWorld, v.end(), 0u);
            ComputeWorldChecksums(*this, v);
        }
    }
    // A vector of zeros keeps its length.
    if (std::any_of(v.begin(), v.end(), [](uint32_t value) { return value != 0; })) {
        while (v.back() == 0)
            v.pop_back();
    }
    checksums.assign(v.begin(), v.end());
}

bool CCurrentGameState::CompareChecksums(const std::vector<int32_t>& received, const std::vector<int32_t>& local)
{
    // A command the host sent without checksums carries none to compare (the vector is never empty).
    if (received.empty())
        return false;
    const size_t count = std::max(received.size(), local.size());
    // The shorter vector lost only trailing zeros: compared as padded with them, so a peer whose last
    // values fell to zero is still caught.
    const auto at = [](const std::vector<int32_t>& values, size_t j) { return j < values.size() ? values[j] : 0; };
    bool differ = false;
    for (size_t j = 0; j < count && !differ; ++j)
        differ = at(received, j) != at(local, j);
    if (!differ)
        return false;
    LOG_LINE(LOG_KORVATH_ERROR) << "Out of sync! Dumping checksums";
    size_t width = 0;
    for (size_t j = 0; j < count; ++j)
        width = std::max(width, std::char_traits<char>::length(GetChecksumName(j)));
    CString report;
    for (size_t j = 0; j < count; ++j) {
        const char* name = GetChecksumName(j);
        CString line(width - std::char_traits<char>::length(name), ' ');
        line += name;
        line += ": (";
        line += j < local.size() ? CString(std::to_string(local[j])) : CString("---");
        line += " - ";
        line += j < received.size() ? CString(std::to_string(received[j])) : CString("---");
        line += ")";
        if (at(received, j) != at(local, j) || (j < local.size()) != (j < received.size())) {
            line += " <<< Mismatch!";
            if (at(received, j) != at(local, j) && GetRandomLogLevel() >= 1)
                report += CString(name) + "\n";
        }
        LOG_LINE(LOG_KORVATH_ERROR) << line;
    }
    ReportOutOfSync(report);
    return true;
}

void CCurrentGameState::ReportOutOfSync(const CString& text)
{
    if (m_OutOfSync)
        return;
    CSession* session = m_Interface != nullptr ? m_Interface->GetSession() : nullptr;
    if (session != nullptr)
        session->PostCommand(new COutOfSynchCommand(GetLocalPlayer().GetName(), text));
    m_OutOfSync = true;
}

void CCurrentGameState::InstallChecksums(CSession& session)
{
    session.SetChecksumProducer([](std::vector<uint32_t>& checksums, int32_t commandType, int32_t) {
        const CCurrentGameState* state = AccessInstance();
        if (state == nullptr)
            return;
        std::vector<int32_t> values(checksums.begin(), checksums.end());
        state->ComputeChecksums(values, commandType);
        checksums.assign(values.begin(), values.end());
    });
    session.SetChecksumComparer([](const std::vector<uint32_t>& command, const std::vector<uint32_t>& local) {
        CCurrentGameState* state = AccessInstance();
        if (state == nullptr)
            return false;
        return state->CompareChecksums(std::vector<int32_t>(command.begin(), command.end()),
                                       std::vector<int32_t>(local.begin(), local.end()));
    });
}
