// The DNA primitives of portraits.
#include "source/portrait/portraitdna.h"

#include "korvathlib/random.h"

namespace {

// A 30-bit draw as a fraction of 1.
double PortraitDnaFraction(int32_t draw)
{
    return double(draw) / double(1 << 30);
}

char PortraitDnaLetter(int32_t draw)
{
    return char('a' + draw % 26);
}

}  // namespace

char DnaLetterAt(const CString& dna, int32_t position)
{
    return position >= 0 && size_t(position) < dna.size() ? dna[size_t(position)] : '0';
}

CString MakeRandomDna(uint32_t& seed, int32_t length)
{
    CString dna;
    for (int32_t position = 0; position < length; ++position)
        dna.push_back(PortraitDnaLetter(GameRandom(seed)));
    return dna;
}

CString CombineDna(const CString& first, const CString& second, double chance, uint32_t& seed, int32_t length)
{
    CString dna;
    for (int32_t position = 0; position < length; ++position) {
        const int32_t mutation = GameRandom(seed);
        const int32_t pick = GameRandom(seed);
        if (chance > PortraitDnaFraction(mutation))
            dna.push_back(PortraitDnaLetter(pick));
        else if (PortraitDnaFraction(pick) > 0.5)
            dna.push_back(DnaLetterAt(first, position));
        else
            dna.push_back(DnaLetterAt(second, position));
    }
    return dna;
}
