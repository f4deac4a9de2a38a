// Tests of the sample world's tributary types: what a bond is worth each month to either side, and the
// lines that explain it in the sample's English texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/character/character.h"
#include "source/character/diplomaticrelation.h"
#include "source/tributary/tributarytypedatabase.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworldtest.h"

namespace {

class SampleWorldTributaryPrestigeTest : public CSampleWorldTest
{
protected:
    CCharacter& Ruler(const char* name)
    {
        m_Characters.push_back(std::make_unique<CCharacter>(false, true));
        CCharacter& ruler = *m_Characters.back();
        ruler.SetBirthName(name);
        ruler.AssignNewIdentity();
        return ruler;
    }
    static void Bond(CCharacter& suzerain, CCharacter& tributary, const char* type)
    {
        suzerain.GetOrCreateRelationWith(tributary, true).AccessTributary().Set(tributary.GetId(), type);
    }
    void TearDown() override
    {
        m_Characters.clear();
        CSampleWorldTest::TearDown();
    }

    std::vector<std::unique_ptr<CCharacter>> m_Characters;
};

TEST_F(SampleWorldTributaryPrestigeTest, IslandAndProtectionBondsExplainThemselves)
{
    CLogCapture log;
    CreateTributaryTypeDatabase().Load();
    for (const auto& line : log.Lines())
        ADD_FAILURE() << "unexpected log line: " << line.text;
    CCharacter& king = Ruler("Aldric");
    CCharacter& isle = Ruler("Brannoc");
    CCharacter& ward = Ruler("Cerys");
    Bond(king, isle, "island_tribute");
    Bond(king, ward, "protection_tribute");
    const struct
    {
        CCharacter* character;
        bool piety;
        int32_t value;
        const char* text;
    } cases[] = {
        {&king, false, 250, "Island tributaries (1): \xA7G+0.25\xA7!"},
        {&king, true, 100, "Protected rulers (1): \xA7G+0.10\xA7!"},
        {&isle, false, -100, "Island tribute paid: \xA7R-0.10\xA7!"},
        {&ward, false, 100, "Protection tribute paid: \xA7G+0.10\xA7!"},
        {&ward, true, 0, ""},
    };
    for (const auto& test : cases) {
        CFixedPoint out;
        CString text;
        if (test.piety)
            test.character->GetTributaryPiety(out, &text);
        else
            test.character->GetTributaryPrestige(out, &text);
        EXPECT_EQ(out.GetRaw(), test.value) << test.character->GetFirstName() << test.piety;
        EXPECT_EQ(std::string(text), test.text) << test.character->GetFirstName() << test.piety;
    }
}

}  // namespace
