// CActorInstance: one animated actor: its node hierarchy, its animation time and its node matrices.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class CActorEntity;

// Row-major 4 × 4.
using SMatrix4 = std::array<float, 16>;

// A node's transformation relative to its parent; -1 for a root. Parents come before their children.
struct SActorNode
{
    int32_t parent = -1;
    SMatrix4 local = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

class CActorInstance
{
public:
    // The entity is not owned. A node whose parent does not come before it is taken as a root.
    CActorInstance(CActorEntity* entity, std::vector<SActorNode> nodes);

    CActorEntity* GetEntity() const { return m_Entity; }
    bool IsVisible() const { return m_Visible; }
    void SetVisible(bool visible) { m_Visible = visible; }
    // Advances the animation time; the node matrices follow only with computeMatrices.
    void UpdateTransformations(float seconds, bool computeMatrices);
    // Seconds the actor has been advanced in all.
    double GetTime() const { return m_Time; }
    // Each node's transformation in the actor's space; identity until first computed.
    const std::vector<SMatrix4>& GetNodeMatrices() const { return m_NodeMatrices; }
    std::vector<SActorNode>& GetNodes() { return m_Nodes; }

private:
    CActorEntity* m_Entity;
    std::vector<SActorNode> m_Nodes;
    std::vector<SMatrix4> m_NodeMatrices;
    double m_Time = 0.0;
    bool m_Visible = true;
};

SMatrix4 MultiplyMatrices(const SMatrix4& a, const SMatrix4& b);
