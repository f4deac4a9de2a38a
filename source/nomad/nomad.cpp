// CNomad: a new clan record and the shared null nomad.
#include "source/nomad/nomad.h"

#include "source/technology/provincetechnology.h"
#include "source/title/landedtitle.h"

namespace {

class CNullNomad : public CNomad
{
public:
    CNullNomad() : CNomad(GetNullTitle()) {}
    bool IsValid() const override { return false; }
};

}  // namespace

CNomad::CNomad(CLandedTitle& title) : m_Title(&title), m_Technology(std::make_unique<CProvinceTechnology>())
{
}

CNomad::~CNomad() = default;

CNomad& CNomad::GetNull()
{
    static CNullNomad null;
    return null;
}

int32_t CNomad::ResettleHolding(int32_t)
{
    return 0;
}
