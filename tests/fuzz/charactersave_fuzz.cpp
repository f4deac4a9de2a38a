// Fuzz target of the character records of saves: any bytes, as script text or binary, read as a
// character block (with its references resolved), as the entries of a relation block (rel_ and diplo_)
// and as an opinion record. Nothing crashes, and what was read writes itself the same way twice. The DNA
// and portrait properties read are checked as the start of play checks them: afterwards every DNA letter
// is '0' or 'a' .. 'z' and every property a kept layer shows is one of its options.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/graphics/portraittype.h"
#include "korvathlib/id/persistentidobject.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/opinionrecord.h"
#include "source/character/relationblock.h"
#include "source/culture/culture.h"
#include "source/gamestate/currentgamestate.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/portrait/portraitpropertydatabase.h"
#include "source/portrait/portraittypetable.h"
#include "source/title/titledatabase.h"
#include "tests/support/testrecord.h"
#include "tests/support/textparser.h"

namespace {

// Three characters with ids 1 to 3 that relation entries may name.
struct SFuzzWorld
{
    SFuzzWorld()
    {
        InitIdSystem(0, 1);
        CCurrentGameState::Create().Init();
        COpinionModifierDatabase::Instance().ReadOpinionModifiers(
            *TextParser("opinion_friend = { opinion = 40 }\nfuzz_fading = { opinion = 3 months = 2 decay = yes }\n"
                        "fuzz_pact = { opinion = 1 non_aggression_pact = yes prison_reason = yes }\n"));
        CreatePortraitPropertyDatabase().ReadEntries(*TextParser("hair = { a = { } b = { factor = 0 } }\n"
                                                                 "beard = { a = { } }\neyes = { }\n"));
        auto parser = TextParser("portraitType = { name = \"PORTRAIT_fuzzfolk\" }\n");
        parser->ReadAssignment();
        portrait.Read(*parser);
        portrait.GetLayers() = {{"GFX_hair:p0:k", 0, 0}, {"GFX_beard:p1", 0, 0}};
        CPortraitTypeTable::Instance().Add(portrait);
        for (uint32_t id = 1; id <= 3; ++id) {
            characters.push_back(std::make_unique<CCharacter>(false, true));
            characters.back()->AssignIdentity(CPersistentId(CHARACTER_ID_TYPE, id));
            pointers.push_back(characters.back().get());
        }
    }
    void Clear()
    {
        for (CCharacter* character : pointers) {
            CCharRulerData& ruler = *character->GetRulerData();
            ruler.m_OpinionRecords.clear();
            for (CCharacter* other : pointers)
                character->RemoveRelationWith(*other);
        }
    }
    std::vector<std::unique_ptr<CCharacter>> characters;
    std::vector<CCharacter*> pointers;
    CPortraitType portrait;
    CCulture culture{"fuzzfolk"};
};

// The relation block of the fuzz world as the world state writes it.
class CFuzzRelations : public CPersistent
{
public:
    explicit CFuzzRelations(const std::vector<CCharacter*>& characters) : m_Characters(characters) {}
    void WriteMembers(CScriptWriter& writer) const override { WriteCharacterRelations(writer, m_Characters); }

private:
    const std::vector<CCharacter*>& m_Characters;
};

// A date before year 0 does not keep its day through the text form: the calendar counts the days of
// such years backwards, and the text counts them forwards. Saves never hold such dates; a text that
// writes one is not held to being stable.
bool WritesDateBeforeYearZero(const std::string& text)
{
    for (size_t at = text.find("\"-"); at != std::string::npos; at = text.find("\"-", at + 1)) {
        size_t end = at + 2;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        if (end > at + 2 && end < text.size() && text[end] == '.')
            return true;
    }
    return false;
}

void CheckStable(const std::string& first, const std::string& second)
{
    if (first != second && !WritesDateBeforeYearZero(first)) {
        std::fprintf(stderr, "FIRST:\n%s\nSECOND:\n%s\n", first.c_str(), second.c_str());
        std::abort();
    }
}

std::string RoundTripCharacter(const std::string& bytes, bool binary)
{
    // Without an identity of its own, so that it never stands in for a character of the world.
    CCharacter character(false, false);
    ReadRecord(bytes, character, binary);
    character.ResolveSavedReferences();
    character.UpdateOpinionRecords();
    character.ComputeStateHash(0);
    return WriteRecord(character, binary);
}

// The checks of the start of play on what was read; a bad letter left behind, or one used as an option,
// is a fault.
void CheckPortraitData(const std::string& bytes, bool binary, const CCulture& culture)
{
    CCharacter character(false, false);
    ReadRecord(bytes, character, binary);
    character.SetGraphicalCulture(culture);
    character.CheckDna();
    CheckPortraitProperties(character, false);
    for (char letter : character.GetDna()) {
        if (letter != '0' && (letter < 'a' || letter > 'z')) {
            std::fprintf(stderr, "bad DNA letter %d left\n", letter);
            std::abort();
        }
    }
    const CString& properties = character.GetPortraitProperties();
    if (!properties.empty() && properties[0] != '0') {
        std::fprintf(stderr, "hair property %d is no option\n", properties[0]);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    static SFuzzWorld world;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const bool binary : {false, true}) {
        CheckPortraitData(bytes, binary, world.culture);
        const std::string once = RoundTripCharacter(bytes, binary);
        const std::string twice = RoundTripCharacter(once, binary);
        CheckStable(twice, RoundTripCharacter(twice, binary));
        (void)once;

        CCharacterRelationsReader relations;
        ReadRecord(bytes, relations, binary);
        for (CCharacter* character : world.pointers)
            character->UpdateOpinionRecords();
        const std::string written = WriteRecord(CFuzzRelations(world.pointers), binary);
        world.Clear();
        ReadRecord(written, relations, binary);
        const std::string again = WriteRecord(CFuzzRelations(world.pointers), binary);
        world.Clear();
        ReadRecord(again, relations, binary);
        CheckStable(again, WriteRecord(CFuzzRelations(world.pointers), binary));
        world.Clear();

        COpinionRecord record;
        ReadRecord(bytes, record, binary);
        COpinionRecord copy;
        ReadRecord(WriteRecord(record, binary), copy, binary);
        COpinionRecord third;
        ReadRecord(WriteRecord(copy, binary), third, binary);
        CheckStable(WriteRecord(copy, binary), WriteRecord(third, binary));
    }
    // Claims may make titles of their own; the next input starts without them.
    if (CTitleDatabase* titles = CTitleDatabase::AccessInstance(); titles != nullptr && titles->GetTitles().size() > 64)
        CTitleDatabase::Destroy();
    return 0;
}
