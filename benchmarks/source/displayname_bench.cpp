// Display name benchmark: every character of a generated world of 20,000 named in texts: an empire, kings,
// dukes and counts with regnal numbers and holdings, courtiers of 200 houses, some of them with nicknames.
//
//   displayname_bench [RUNS]
//
// Prints "BENCH displayname <names> <seconds> <names per second>" for each run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/table.h"
#include "source/character/character.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/nickname/nickname.h"
#include "source/religion/religion.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"

namespace {

constexpr int32_t Characters = 20000;
constexpr int32_t Houses = 200;
const char* const FirstNames[] = {"Aldric", "Benedan", "Corvin", "Darian", "Edmer", "Feron", "Galant", "Ivor"};

const char* const Texts = "TITLED_NAME;$TITLE$$NAME$ of $HOLDING$;\n"
                          "NAME_W_NICK;$TITLE$ $NAME$ $NICK$;\nNAME_W_NICK_NO_TITLE;$NAME$ $NICK$;\n"
                          "emperor;Emperor;\nemperor_female;Empress;\nking;King;\nking_female;Queen;\n"
                          "duke;Duke;\nduke_female;Duchess;\ncount;Count;\ncount_female;Countess;\n"
                          "nick_bold;the Bold;\n";

}  // namespace

int main(int argc, char** argv)
{
    const int32_t runs = argc > 1 ? std::atoi(argv[1]) : 3;
    InitIdSystem(0, 0);
    CCurrentGameState::Create().Init();
    CTextDatabase::SetInstance(new CTextDatabase(CTable(Texts, LANGUAGE_ENGLISH), LANGUAGE_ENGLISH));
    CCulture& culture = CCultureDatabase::Instance().AddCulture("benchmark");
    std::vector<CDynasty*> houses;
    for (int32_t house = 0; house < Houses; ++house)
        houses.push_back(
            &CDynastyDatabase::Instance().CreateDynasty(culture, "House" + std::to_string(house), GetNullReligion()));
    const CNickname bold("nick_bold", false);

    std::vector<std::unique_ptr<CCharacter>> characters;
    characters.reserve(Characters);
    CTitleDatabase& titles = CTitleDatabase::Instance();
    for (int32_t index = 0; index < Characters; ++index) {
        characters.push_back(std::make_unique<CCharacter>(false, true));
        CCharacter& character = *characters.back();
        character.AssignNewIdentity();
        character.SetBirthName(FirstNames[index % 8]);
        character.SetFemale(index % 5 == 0);
        character.SetCulture(culture);
        character.SetDynasty(*houses[size_t(index % Houses)]);
        if (index % 17 == 0)
            character.SetNickname(bold);
        // One emperor, 10 kings, 100 dukes and 1,000 counts; everyone else serves at a court.
        const int32_t tier = index == 0 ? 5 : index <= 10 ? 4 : index <= 110 ? 3 : index <= 1110 ? 2 : 0;
        if (tier == 0)
            continue;
        static const char Letters[] = " bcdke";
        const std::string key = std::string(1, Letters[tier]) + "_realm" + std::to_string(index);
        CLandedTitle& title = titles.CreateLandedTitle(key, tier, false, nullptr);
        title.SetName("Realm" + std::to_string(index), false);
        title.ChangeHolder(character);
        // Earlier holders: a namesake now and then, so that regnal numbers are counted.
        for (int32_t earlier = 1; earlier <= 4; ++earlier)
            title.AddPreviousHolder(uint32_t(1 + (index * 7 + earlier * 13) % Characters));
    }

    for (size_t sample : {size_t(0), size_t(5), size_t(51), size_t(500), size_t(5000)})
        std::printf("SAMPLE %s\n", characters[sample]->GetDisplayName().c_str());
    for (int32_t run = 0; run < runs; ++run) {
        size_t length = 0;
        const auto start = std::chrono::steady_clock::now();
        for (const auto& character : characters)
            length += character->GetDisplayName().size();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("BENCH displayname %d %.4f %.0f (%zu bytes)\n", Characters, seconds, Characters / seconds, length);
    }
    characters.clear();
    CTitleDatabase::Destroy();
    CTextDatabase::SetInstance(nullptr);
    return 0;
}
