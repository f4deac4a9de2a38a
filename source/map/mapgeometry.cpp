// CMap: the pixels, bounding boxes and line-fit sums of the templates, the neighbours from touching
// pixels, and the look-ups of provinces and templates.
#include <vector>

#include "korvathlib/base/log/logline.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"

void CMap::CalcBoundingBoxes()
{
    const int32_t count = int32_t(m_Templates.size());
    std::vector<bool> seen(size_t(count), false);
    for (const std::unique_ptr<CProvinceTemplate>& provinceTemplate : m_Templates) {
        provinceTemplate->AccessPixels().clear();
        provinceTemplate->SetBoundingBox(0, 0, 0, 0);
    }
    for (int32_t y = 0; y < m_Height; ++y) {
        const int16_t* row = &m_IndexMap[size_t(y) * size_t(m_Width)];
        for (int32_t x = 0; x < m_Width;) {
            const int32_t id = row[x];
            int32_t end = x + 1;
            while (end < m_Width && row[end] == id)
                ++end;
            if (id >= 0 && id < count) {
                CProvinceTemplate& provinceTemplate = *m_Templates[size_t(id)];
                const int32_t* box = provinceTemplate.GetBoundingBox();
                if (!seen[size_t(id)]) {
                    provinceTemplate.SetBoundingBox(x, y, end - x, 1);
                    seen[size_t(id)] = true;
                } else {
                    int32_t left = box[0];
                    int32_t top = box[1];
                    int32_t width = box[2];
                    int32_t height = box[3];
                    if (x < left) {
                        width += left - x;
                        left = x;
                    }
                    if (left + width < end)
                        width = end - left;
                    if (y < top) {
                        height += top - y;
                        top = y;
                    }
                    if (top + height < y + 1)
                        height = y + 1 - top;
                    provinceTemplate.SetBoundingBox(left, top, width, height);
                }
                std::vector<SProvincePixel>& pixels = provinceTemplate.AccessPixels();
                for (int32_t px = x; px < end; ++px)
                    pixels.push_back({int16_t(px), int16_t(y)});
            }
            x = end;
        }
    }
    for (int32_t id = 1; id < count; ++id) {
        if (!seen[size_t(id)])
            LOG_LINE(LOG_ERROR) << "Province " << id << " has no pixels in provinces.bmp" << std::endl;
    }
    for (int32_t id = 0; id < count; ++id) {
        const int32_t* box = m_Templates[size_t(id)]->GetBoundingBox();
        LOG_LINE(LOG_SETUP) << "Bounding Box of " << id << " => (" << box[0] << "," << box[1] << ") - ("
                            << box[0] + box[2] << "," << box[1] + box[3] << ")" << std::endl;
    }
}

void CMap::CalcProvinceNameWeights()
{
    // The pixel lists hold exactly the pixels of the grid that belong to each template.
    for (const std::unique_ptr<CProvinceTemplate>& provinceTemplate : m_Templates) {
        int64_t sums[6] = {};
        for (const SProvincePixel& pixel : provinceTemplate->GetPixels()) {
            const int64_t x = pixel.x;
            const int64_t y = pixel.y;
            sums[0] += x;
            sums[1] += y;
            sums[2] += x * y;
            sums[3] += x * x;
            sums[4] += y * y;
            sums[5] += 1;
        }
        provinceTemplate->SetLineFitSums(sums);
    }
}

void CMap::BuildPixelAdjacencies()
{
    static constexpr int32_t Steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const int32_t count = int32_t(m_Templates.size());
    for (const std::unique_ptr<CProvinceTemplate>& provinceTemplate : m_Templates)
        provinceTemplate->AccessAdjacencies().clear();
    // seenBy[q] == p: q was already met from p's pixels.
    std::vector<int32_t> seenBy(size_t(count), 0);
    for (int32_t p = 1; p < count; ++p) {
        CProvinceTemplate& from = *m_Templates[size_t(p)];
        for (const SProvincePixel& pixel : from.GetPixels()) {
            for (const auto& step : Steps) {
                const int32_t x = pixel.x + step[0];
                const int32_t y = pixel.y + step[1];
                if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
                    continue;
                const int32_t q = m_IndexMap[size_t(y) * size_t(m_Width) + size_t(x)];
                if (q <= 0 || q >= count || q == p || seenBy[size_t(q)] == p)
                    continue;
                CProvinceTemplate& to = *m_Templates[size_t(q)];
                if (!to.HasAdjacency(p)) {
                    CProvinceAdjacency adjacency;
                    adjacency.neighbour = p;
                    to.AccessAdjacencies().push_back(adjacency);
                    if (!from.HasAdjacency(q)) {
                        adjacency.neighbour = q;
                        from.AccessAdjacencies().push_back(adjacency);
                    }
                }
                seenBy[size_t(q)] = p;
            }
        }
    }
    for (int32_t id = 0; id < count; ++id) {
        LogLine line(__FILE__, __LINE__, LOG_SETUP);
        line << "Adjacencies for " << id << " ==> ";
        const std::vector<CProvinceAdjacency>& adjacencies = m_Templates[size_t(id)]->GetAdjacencies();
        if (adjacencies.empty())
            line << "NONE";
        for (const CProvinceAdjacency& adjacency : adjacencies)
            line << adjacency.neighbour << ' ';
        line << std::endl;
    }
}

int16_t CMap::GetProvinceIndex(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height || m_IndexMap.empty())
        return WhitePixel;
    return m_IndexMap[size_t(y) * size_t(m_Width) + size_t(x)];
}

CProvinceTemplate* CMap::GetTemplateAtPixel(int32_t x, int32_t y) const
{
    return GetTemplate(GetProvinceIndex(x, y));
}

CProvinceTemplate* CMap::GetTemplate(int32_t id) const
{
    return id >= 0 && size_t(id) < m_Templates.size() ? m_Templates[size_t(id)].get() : nullptr;
}

CProvince& CMap::GetProvince(int32_t id) const
{
    if (id >= 0 && size_t(id) < m_Provinces.size())
        return *m_Provinces[size_t(id)];
    LOG_LINE(LOG_ERROR) << "Province " << id << " referenced but does nor exist" << std::endl;
    if (!m_Provinces.empty())
        return *m_Provinces.front();
    // A map without provinces still answers with a province 0 of its own kind, never with nothing.
    static CProvinceTemplate* const nullTemplate = new CProvinceTemplate(0, 0, CString());
    static CProvince* const nullProvince = new CProvince(0, *nullTemplate);
    return *nullProvince;
}
