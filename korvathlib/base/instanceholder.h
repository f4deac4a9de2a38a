// CInstanceHolder: the owner of the one object of a single-instance service, empty until the service's
// accessor fills it.
#pragma once

// A program-wide holder is constant-initialised, so it is empty before any code runs and may be filled
// from any unit's code without regard to start-up order. It has no lock: a service whose first use can
// come from several threads guards its accessor itself.
template <class Service>
class CInstanceHolder
{
public:
    constexpr CInstanceHolder() = default;
    CInstanceHolder(const CInstanceHolder&) = delete;
    CInstanceHolder& operator=(const CInstanceHolder&) = delete;
    // The exit release: destroys the instance held, if any. The holder is emptied first, so code that
    // runs later during exit finds no destroyed instance in it.
    ~CInstanceHolder() { delete TakeOut(); }

    // Null while empty.
    Service* Get() const { return m_Instance; }

    // Stores the instance (null empties the holder) and destroys a different one held before; installing
    // the instance already held destroys nothing.
    void Install(Service* instance)
    {
        Service* previous = m_Instance;
        m_Instance = instance;
        if (previous != instance)
            delete previous;
    }

    // Hands the instance to the caller and leaves the holder empty.
    Service* TakeOut()
    {
        Service* instance = m_Instance;
        m_Instance = nullptr;
        return instance;
    }

    // The held instance; when there is none, the one create() returns is installed. When create() throws,
    // the holder keeps what it held. When create() itself installed another instance, that one is
    // destroyed and the new one kept.
    template <class Create>
    Service& GetOrCreate(Create&& create)
    {
        if (m_Instance != nullptr)
            return *m_Instance;
        Service* created = create();
        Install(created);
        return *created;
    }

private:
    Service* m_Instance = nullptr;
};
