// Fuzz target of the converter's trade-node reader: any bytes as a node block against a few known
// provinces. Nothing crashes; members are known provinces, best first, and open centres never exceed them.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/converter/tradenode.h"

namespace {

class CFuzzTradeProvinces : public CTradeNodeProvinces
{
public:
    bool FindMemberValue(int32_t provinceId, int32_t& value) const override
    {
        if (provinceId <= 0 || provinceId > 50)
            return false;
        value = provinceId % 7;
        return true;
    }
    bool HadCenterOfTrade(int32_t provinceId) const override { return provinceId % 3 == 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    auto* buffer = new CByteBuffer;
    buffer->Append(reinterpret_cast<const char*>(data), int32_t(size));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    file->SetName("tamsk_converter/centers_of_trade/trade_nodes/fuzz.txt");
    CParser parser(new CTextLexer(file, true), "UNNAMED_SESSION", true);
    const CFuzzTradeProvinces provinces;
    CTradeNode node(provinces);
    node.Read(parser);
    node.CountOpenCenters();
    const auto& members = node.GetMembers();
    for (size_t index = 0; index < members.size(); ++index) {
        if (members[index].provinceId <= 0 || members[index].provinceId > 50 || members[index].taken)
            std::abort();
        if (index > 0 && members[index - 1].value < members[index].value)
            std::abort();
    }
    if (node.GetOpenCenters() < 0 || size_t(node.GetOpenCenters()) > members.size())
        std::abort();
    return 0;
}
