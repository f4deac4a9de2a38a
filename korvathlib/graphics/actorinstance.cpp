// CActorInstance: the animation time and the node matrices.
#include "korvathlib/graphics/actorinstance.h"

#include <cstddef>
#include <utility>

CActorInstance::CActorInstance(CActorEntity* entity, std::vector<SActorNode> nodes)
    : m_Entity(entity), m_Nodes(std::move(nodes)), m_NodeMatrices(m_Nodes.size(), SActorNode().local)
{
    for (size_t i = 0; i < m_Nodes.size(); ++i) {
        if (m_Nodes[i].parent >= int32_t(i))
            m_Nodes[i].parent = -1;
    }
}

void CActorInstance::UpdateTransformations(float seconds, bool computeMatrices)
{
    m_Time += seconds;
    if (!computeMatrices)
        return;
    for (size_t i = 0; i < m_Nodes.size(); ++i) {
        const SActorNode& node = m_Nodes[i];
        m_NodeMatrices[i] =
            node.parent < 0 ? node.local : MultiplyMatrices(m_NodeMatrices[size_t(node.parent)], node.local);
    }
}

SMatrix4 MultiplyMatrices(const SMatrix4& a, const SMatrix4& b)
{
    SMatrix4 product{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[size_t(row * 4 + k)] * b[size_t(k * 4 + column)];
            product[size_t(row * 4 + column)] = sum;
        }
    }
    return product;
}
