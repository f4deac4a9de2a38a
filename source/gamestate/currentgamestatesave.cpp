// The world state's save writer: the header keys, then the body of the campaign. Writing reads the world
// only: nothing is created, registered or recomputed on the way, so a saved campaign plays on exactly as an
// unsaved one.
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "korvathlib/dlc/expansioncontent.h"
#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/random.h"
#include "korvathlib/session/session.h"
#include "source/achievements/achievementmanager.h"
#include "source/alternatestart/alternatestartsettings.h"
#include "source/character/character.h"
#include "source/character/characterhandle.h"
#include "source/character/relationblock.h"
#include "source/character_action/characteractiondatabase.h"
#include "source/character_manager/charactermanager.h"
#include "source/coamanager/coatofarms.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/event/playerevent.h"
#include "source/gamerules.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/currentgamestateparts.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/gamestate/recordpools.h"
#include "source/government/government.h"
#include "source/map/map.h"
#include "source/orvelidler/orvelidler.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religiongroup.h"
#include "source/title/createdtitlerecord.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"

namespace {

// The character of this machine's player record, looked up without touching the player list: the null
// character without a session, a record or a character of that identity.
CCharacter& FindLocalPlayerCharacter(const CCurrentGameState& state)
{
    const COrvelIdler* view = state.GetInterface();
    const CSession* session = view != nullptr ? view->GetSession() : nullptr;
    if (session == nullptr)
        return GetNullCharacter();
    const CHumanPlayer* player = state.GetHumanPlayers().Find(int32_t(session->GetMachineId()));
    return player != nullptr ? player->GetCharacter() : GetNullCharacter();
}

// The arms the save lists show for the player: the dynasty's own when the player has a family palace and
// the dynasty's arms are set; else, when the player's religion does not put its rulers' dynasty arms on
// their titles or the realm is a title made in play without a base, the realm title's (those of the dynasty
// it takes its arms from, if any). Null: no shield.
const CCoatOfArms* FindPlayerShield(const CCharacter& player, const CLandedTitle& realm)
{
    const CDynasty& dynasty = player.GetDynasty();
    if (player.GetFamilyPalaceTitle().IsValid() && dynasty.GetCoatOfArms().IsSet())
        return &dynasty.GetCoatOfArms();
    const bool createdWithoutBase = realm.IsDynamic() && !realm.GetBaseTitleLink().IsValid();
    if (player.GetReligion().HasCoatOfArmsOnBaronyOnly() && !createdWithoutBase)
        return nullptr;
    const CDynasty& armsDynasty = realm.GetCoatOfArmsDynasty();
    return armsDynasty.IsValid() ? &armsDynasty.GetCoatOfArms() : &realm.GetCoatOfArms();
}

void WritePortrait(CScriptWriter& writer, const CCharacter& player)
{
    writer.WriteKey(KW_player_portrait);
    writer.BeginBlock(true);
    writer.WriteBool(KW_fem, player.IsFemale());
    writer.WriteText(KW_dna, player.GetDna());
    writer.WriteText(KW_properties, player.GetPortraitProperties());
    writer.WriteText(KW_religion, player.GetReligion().GetKey());
    writer.WriteText(KW_culture, player.GetCulture().GetKey());
    writer.WriteText(KW_government, player.GetGovernment().GetKey());
    writer.WriteUInt(KW_dynasty, player.GetDynasty().GetId());
    writer.EndBlock(true);
}

// Titles made in play that nothing needs are left out of a save: no real holder, no vassal title and no
// other made title built on them.
class CCreatedTitlesInUse
{
public:
    explicit CCreatedTitlesInUse(const CTitleDatabase& titles)
    {
        for (const CLandedTitle* title : titles.GetCreatedTitles()) {
            if (title->GetBaseTitleLink().IsValid())
                m_BaseTitles.insert(&title->GetBaseTitleLink());
        }
    }
    bool IsKept(const CLandedTitle& title) const
    {
        return title.GetHolder().IsValid() || !title.GetDeFactoVassals().empty() || m_BaseTitles.contains(&title);
    }

private:
    std::unordered_set<const CLandedTitle*> m_BaseTitles;
};

void WriteCreatedTitles(CScriptWriter& writer, const CTitleDatabase& titles, const CCreatedTitlesInUse& inUse)
{
    for (const CLandedTitle* title : titles.GetCreatedTitles()) {
        if (!inUse.IsKept(*title))
            continue;
        writer.WriteKey(KW_dyn_title);
        CCreatedTitleRecord(*title).Write(writer);
    }
}

void WriteTitles(CScriptWriter& writer, const CTitleDatabase& titles, const CCreatedTitlesInUse& inUse)
{
    if (titles.GetTitles().empty())
        return;
    writer.WriteKey(KW_title);
    writer.BeginBlock(true);
    for (const CLandedTitle* title : titles.GetTitles()) {
        if (title == nullptr || !title->IsValid())
            continue;
        if (title->IsDynamic() && !inUse.IsKept(*title))
            continue;
        if (title->GetTier() <= TITLE_TIER_BARONY && !title->GetHolder().IsValid())
            continue;
        writer.WriteObject(title->GetKey(), *title);
    }
    writer.EndBlock(true);
}

// Land provinces and the sea zones that border land, by id.
void WriteProvinces(CScriptWriter& writer)
{
    const CMap* map = CMap::AccessInstance();
    if (map == nullptr || map->GetProvinces().empty())
        return;
    writer.WriteKey(KW_provinces);
    writer.BeginBlock(true);
    for (const std::unique_ptr<CProvince>& province : map->GetProvinces()) {
        if (province == nullptr || province->GetId() == 0)
            continue;
        const CProvinceTemplate& shape = province->GetTemplate();
        if (shape.IsLand() || shape.IsSeaZoneByLand())
            writer.WriteObject(ToString(int32_t(province->GetId())), *province);
    }
    writer.EndBlock(true);
}

void WriteCultures(CScriptWriter& writer)
{
    const CCultureDatabase& cultures = CCultureDatabase::Instance();
    writer.WriteKey(KW_culture);
    writer.BeginBlock(true);
    cultures.WriteCultures(writer);
    writer.EndBlock(true);
    writer.WriteKey(KW_culture_group);
    writer.BeginBlock(true);
    cultures.WriteCultureGroups(writer);
    writer.EndBlock(true);
}

// The multi-line text kept for the achievement manager, its line breaks written as the two characters \n.
CString EscapeLineBreaks(const CString& text)
{
    CString escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    return escaped;
}

}  // namespace

void CCurrentGameState::WriteHeader(CScriptWriter& writer) const
{
    writer.WriteText(KW_version, SaveVersion);
    writer.WriteDate(KW_date, GetCurrentDate());
    const CCharacter& player = FindLocalPlayerCharacter(*this);
    (player.IsValid() ? CCharacterHandle(player) : CCharacterHandle()).Write(writer, KW_player);
    if (IsIronman()) {
        writer.WriteText(KW_ironman, GetIronmanSavePath());
        writer.WriteUInt(KW_seed, uint32_t(GetSyncRandomSeed()));
        writer.WriteInt(KW_count, GetSyncRandomCount());
    }
    if (IsBronzeman())
        writer.WriteBool(KW_bronzeman, true);

    const CLandedTitle& realm = player.GetPrimaryTitleOrLieges();
    if (const CCoatOfArms* shield = FindPlayerShield(player, realm)) {
        writer.WriteKey(KW_player_shield);
        shield->Write(writer);
    }
    if (player.GetReligion().GetGroup().IsPaganGroup())
        writer.WriteBool(KW_pagan_coa, true);
    writer.WriteText(KW_player_realm, realm.GetKey());
    writer.WriteText(KW_player_name, player.GetDisplayName());
    writer.WriteInt(KW_player_age, player.GetAge());
    WritePortrait(writer, player);
    if (realm.IsDynamic() && realm.GetBaseTitleLink().IsValid())
        writer.WriteText(KW_base_title, realm.GetBaseTitleLink().GetKey());
    if (IsLearningScenarioActive()) {
        // The lesson keeps no state of its own yet: the block marks the campaign as the lesson.
        writer.WriteKey(KW_learning_scenario);
        writer.BeginBlock(true);
        writer.EndBlock(true);
    }
    if (IsExpansionContentActive(EXPANSION_CONTENT_VOSK))
        writer.WriteBool(KW_is_vosk_save, true);
    const CAlternateStartSettings& alternate = CAlternateStartSettings::Instance();
    if (IsAlternateStart())
        writer.WriteBool(alternate.IsShatteredWorld() ? KW_shattered : KW_is_random_world, true);
    if (!GetSpecialEvent().empty())
        writer.WriteText(KW_special_event, GetSpecialEvent());
    writer.WriteKey(KW_game_rules);
    GetGameRules().Write(writer);
    writer.WriteInt(KW_game_speed, std::clamp(GetGameSpeed(), 0, MaxGameSpeed));
    writer.WriteInt(KW_mapmode, m_Interface != nullptr ? m_Interface->GetMapMode() : 0);
    if (IsFirstAlternateStart())
        writer.WriteBool(KW_first_alternate_start, true);
    if (IsAlternateStart()) {
        writer.WriteKey(KW_alternate_start);
        alternate.WriteSettings(writer);
    }
    writer.WriteInt(KW_playthrough_id, GetPlaythroughId());
}

void CCurrentGameState::WriteMembers(CScriptWriter& writer) const
{
    WriteHeader(writer);
    // The meta member of a zipped save holds the header alone.
    if (writer.GetStreamName() == "meta")
        return;

    const CTitleDatabase& titles = CTitleDatabase::Instance();
    const CCreatedTitlesInUse createdInUse(titles);
    WriteCreatedTitles(writer, titles, createdInUse);

    writer.WriteInt(KW_unit, GetNextUnitId());
    writer.WriteInt(KW_sub_unit, GetNextSubUnitId());
    writer.WriteDate(KW_start_date, GetStartDate());

    // The world's own script flags, variables and saved event targets.
    if (!GetWorldFlags().GetIds().empty()) {
        writer.WriteKey(KW_flags);
        GetWorldFlags().Write(writer);
    }
    GetWorldScriptStore().WriteMembers(writer);

    const std::vector<CPersistentId> highestIds = CollectHighestIds();

    writer.WriteKey(KW_dynasties);
    CDynastyDatabase::Instance().Write(writer);
    writer.WriteKey(KW_character);
    m_CharacterManager->Write(writer);

    WriteDelayedEvents(writer);

    const std::vector<CCharacter*>& characters = m_CharacterManager->GetCharacters();
    writer.WriteKey(KW_relation);
    writer.BeginBlock(true);
    WriteCharacterRelations(writer, characters);
    writer.EndBlock(true);

    for (const CPersistentId& id : highestIds) {
        if (id.GetId() == 0)
            continue;
        writer.WriteKey(KW_id);
        writer.WritePersistentId(id);
    }

    const ReligionDatabase& religions = ReligionDatabase::Instance();
    if (!religions.GetReligions().empty()) {
        religions.WriteReligionBlock(writer);
        religions.WriteReligionGroupBlock(writer);
    }
    WriteCultures(writer);
    WriteProvinces(writer);

    writer.WriteKey(KW_bloodline);
    m_RecordPools->GetBloodlines().Write(writer);

    WriteTitles(writer, titles, createdInUse);
    WriteObjectives(writer);
    WriteNomads(writer);
    WriteWars(writer);

    std::vector<int32_t> endedWars;
    endedWars.reserve(GetEndedWarNames().size());
    for (int64_t hash : GetEndedWarNames())
        endedWars.push_back(int32_t(uint32_t(uint64_t(hash))));
    writer.WriteIntList(KW_previous_war, endedWars);

    WriteDiseases(writer);

    for (const std::vector<CPlayedCharacterRecord>& chain : GetCharacterHistory()) {
        if (chain.empty())
            continue;
        writer.WriteKey(KW_character_history);
        writer.BeginBlock(true);
        for (const CPlayedCharacterRecord& record : chain)
            record.Write(writer);
        writer.EndBlock(true);
    }
    for (const std::unique_ptr<CPlayerEvent>& event : GetPlayerEvents()) {
        if (event->GetEventId() == 1 || event->GetEventId() == 2)
            continue;
        writer.WriteKey(KW_player_event);
        event->Write(writer);
    }

    WriteNomadRelations(writer);
    writer.WriteInt(KW_playthrough_duration, GetPlaythroughDuration());
    writer.WriteUInt(KW_character_action, CharacterActionDatabase::GetActionCounter());
    WriteRecordPools(writer);
    WriteQuests(writer);
    if (AreSocietiesGenerated())
        writer.WriteBool(KW_generated_societies, true);
    if (AreArtifactsGenerated())
        writer.WriteBool(KW_generated_artifacts, true);
    WriteTradeRoutes(writer);

    const CAchievementManager& achievements = CAchievementManager::Instance();
    writer.WriteText(KW_vc_data, EscapeLineBreaks(achievements.GetSaveText()));
    if (IsIronman()) {
        std::vector<int32_t> earned(achievements.GetEarnedIds().begin(), achievements.GetEarnedIds().end());
        writer.WriteIntList(KW_achievement, earned);
    }
}
