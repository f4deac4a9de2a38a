// The key reader shared by the record pools.
#include "source/gamestate/recordpool.h"

#include <limits>

bool ParseRecordHandle(const CString& text, uint32_t& handle)
{
    size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    if (i == text.size() || text.size() - i > 10)
        return false;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    if (text[0] == '-')
        value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return false;
    handle = uint32_t(int32_t(value));
    return true;
}
