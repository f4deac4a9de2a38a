// Tests of whole records through the writer and the parser: text and binary read into the same
// objects, rewrites are byte-identical, and bad input of every kind reads without harm.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "korvathlib/lexer/tokenregistry.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrecord.h"

namespace {

std::unique_ptr<CTestRecord> MakeRecord(int32_t seed, int32_t depth)
{
    auto record = std::make_unique<CTestRecord>();
    record->m_Id = CPersistentId(4713 + uint32_t(seed), 100000 + uint32_t(seed));
    record->m_Name = "Ja\\n \"the Bold\" " + ToString(seed);
    record->m_Count = -12345 * seed;
    record->m_Version = 4000000000u - uint32_t(seed);
    record->m_Wealth = CFixedPoint::FromRaw(-500 - seed);
    record->m_Health = CFixedPoint64::FromRaw(-49152LL * seed - 1);
    record->m_Scale = 2.375f;
    record->m_Female = seed % 2 == 1;
    record->m_Date.Parse("1066.9.15");
    record->m_Title = FindTokenId("yes");
    record->m_Data = {3, -17, 42, seed};
    record->m_Flags.m_Values[int32_t(GetOrAddTokenId("roundtrip_flag_" + ToString(seed)))] = true;
    record->m_Flags.m_Values[FindTokenId("no")] = false;
    for (int32_t i = 0; i < 700 * seed; ++i)
        record->m_Value.AppendChar(uint8_t(i * 7));
    record->m_SizeX = seed;
    record->m_SizeY = -seed;
    for (int32_t i = 0; i < depth; ++i)
        record->m_Children.push_back(MakeRecord(seed + i + 1, depth - 1));
    return record;
}

// Writing what was read from a writer's output gives that output again.
void ExpectStableRewrite(const CTestRecord& record, bool binary)
{
    const std::string first = WriteRecord(record, binary);
    CTestRecord again;
    ReadRecord(first, again, binary);
    ASSERT_EQ(WriteRecord(again, binary), first);
}

TEST(RoundTripTest, TextAndBinaryReadIntoTheSameObjects)
{
    CLogCapture log;
    const auto record = MakeRecord(1, 2);
    const std::string text = WriteRecord(*record, false);
    const std::string binary = WriteRecord(*record, true);

    CTestRecord fromText;
    CTestRecord fromBinary;
    ReadRecord(text, fromText, false);
    ReadRecord(binary, fromBinary, true);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(fromText.m_AfterReadCalls, 1);
    EXPECT_EQ(fromBinary.m_AfterReadCalls, 1);

    // Each form rewrites to itself, and each object writes the other form too.
    EXPECT_EQ(WriteRecord(fromText, false), text);
    EXPECT_EQ(WriteRecord(fromBinary, true), binary);
    EXPECT_EQ(WriteRecord(fromText, true), binary);
    EXPECT_EQ(WriteRecord(fromBinary, false), text);
    EXPECT_EQ(fromText.m_Name, record->m_Name);
    EXPECT_EQ(fromBinary.m_Children[1]->m_Children[0]->m_Count, record->m_Children[1]->m_Children[0]->m_Count);
    EXPECT_EQ(fromBinary.m_Value.GetLength(), 700);
}

TEST(RoundTripTest, TheTextLayout)
{
    CTestRecord record;
    record.m_Id = CPersistentId(67, 5);
    record.m_Name = "Sigath";
    record.m_Count = 3;
    record.m_Wealth = CFixedPoint::FromRaw(1500);
    record.m_Health = CFixedPoint64::FromRaw(16384);
    record.m_Scale = 0.5f;
    record.m_Date.Parse("867.1.1");
    record.m_Data = {1, 2};
    record.m_Children.push_back(std::make_unique<CTestRecord>());
    record.m_Children[0]->m_Count = 7;
    const std::string child = "\t\tid=\n\t\t{\n\t\t\tid=0\n\t\t\ttype=0\n\t\t}\n\t\tname=\"\"\n\t\tcount=7\n"
                              "\t\tversion=0\n\t\twealth=0.000\n\t\thealth=0.00000\n\t\tscale=0.000000\n"
                              "\t\tfemale=no\n\t\tdate=1.1.1\n\t\tsize=\n\t\t{\n\t\t\tx=0\n\t\t\ty=0\n\t\t}\n\n";
    EXPECT_EQ(WriteRecord(record, false),
              "\tid=\n\t{\n\t\tid=5\n\t\ttype=67\n\t}\n\tname=\"Sigath\"\n\tcount=3\n\tversion=0\n\twealth=1.500\n"
              "\thealth=0.50000\n\tscale=0.500000\n\tfemale=no\n\tdate=867.1.1\n\tdata={1 2}\n\tchild=\n\t{\n" +
                  child + "\t}\n\tsize=\n\t{\n\t\tx=0\n\t\ty=0\n\t}\n\n}\n");
}

TEST(RoundTripTest, HandWrittenTextReadsLikeTheWrittenForm)
{
    CLogCapture log;
    const std::string text = "# a comment\n"
                             "name = \"Sigath\" count=3 ; another\n"
                             "wealth = 1.5 health = 0.5 female = YES date = 867.jan.1\n"
                             "data = { 1 0x10 010 }\n"
                             "id = { type = 67 id = 5 }\n"
                             "title = yes\n"
                             "flags = { handwritten_flag = yes }\n"
                             "value = { QUJD }\n"
                             "size = { x = 1 y = 2 }\n";
    CTestRecord record;
    ReadRecord(text, record, false);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(record.m_AfterReadCalls, 1);
    EXPECT_EQ(record.m_Name, "Sigath");
    EXPECT_EQ(record.m_Count, 3);
    EXPECT_EQ(record.m_Wealth.GetRaw(), 1500);
    EXPECT_EQ(record.m_Health.GetRaw(), 16384);
    EXPECT_TRUE(record.m_Female);
    EXPECT_EQ(record.m_Date.ToString(), "867.1.1");
    EXPECT_EQ(record.m_Data, (std::vector<int32_t>{1, 16, 8}));
    EXPECT_EQ(record.m_Id, CPersistentId(67, 5));
    EXPECT_EQ(record.m_Title, FindTokenId("yes"));
    EXPECT_EQ(record.m_Flags.m_Values.count(FindTokenId("handwritten_flag")), 1u);
    EXPECT_EQ(record.m_Value.GetLength(), 3);
    EXPECT_EQ(record.m_SizeY, 2);
    ExpectStableRewrite(record, false);
    ExpectStableRewrite(record, true);
}

TEST(RoundTripTest, EveryCutOfAFileReadsWithoutHarm)
{
    CLogCapture log;
    const auto record = MakeRecord(1, 1);
    for (bool binary : {false, true}) {
        const std::string whole = WriteRecord(*record, binary);
        for (size_t length = 0; length < whole.size(); ++length) {
            CTestRecord cut;
            ReadRecord(whole.substr(0, length), cut, binary);
            ExpectStableRewrite(cut, binary);
        }
    }
}

TEST(RoundTripTest, BadTextReadsWithoutHarm)
{
    CLogCapture log;
    const std::string cases[] = {
        "}}}} count = 1",
        "{{{{ count = 1",
        "child = { child = { count = 1 }",
        "count = { version = 2 } name = { a b } data = 5 id = x wealth = { } health = abc",
        "child = 3 flags = yes flags = { 3 = yes \"a b\" = yes = = } title = 12 title = { }",
        "value = { QU*D } value = { QUJ } value = QUJD size = 5 size = { x = { } y }",
        "name = \"" + std::string(5000, 'x') + "\" count = " + std::string(5000, '7'),
        "name = " + std::string(5000, 'y') + " flags = { " + std::string(3000, 'z') + " = yes }",
        "date = 99999999.1.1 date = -5.5.5 date = 1.99.1 date = x.y.z",
        "count = 1 = 2 = 3 > < >= name",
        std::string("count = \0\xff\x80 = \"\0\"", 17),
    };
    for (const std::string& text : cases) {
        CTestRecord record;
        ReadRecord(text, record, false);
        ExpectStableRewrite(record, false);
        ExpectStableRewrite(record, true);
    }
}

TEST(RoundTripTest, RandomBytesReadWithoutHarm)
{
    CLogCapture log;
    std::mt19937 random(12345);
    // Random items of the format's own ids are likelier to reach deep into the readers than raw noise.
    const uint16_t ids[] = {1,     3,     4,     11,    12,    13,    14,    15,    20,    23,
                            27,    47,    93,    218,   278,   280,   400,   487,   10041, 10070,
                            10139, 10394, 10434, 10464, 10512, 10654, 10274, 10137, 10138};
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        const int length = int(random() % 200);
        for (int i = 0; i < length; ++i) {
            if (round % 2 == 0) {
                bytes += char(random());
            } else {
                const uint16_t id = ids[random() % std::size(ids)];
                bytes += char(id & 0xFF);
                bytes += char(id >> 8);
                if (random() % 3 == 0)
                    bytes += char(random() % 8);
            }
        }
        for (bool binary : {false, true}) {
            CTestRecord record;
            ReadRecord(bytes, record, binary);
            ExpectStableRewrite(record, binary);
        }
    }
}

}  // namespace
