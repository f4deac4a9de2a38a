// Tests of the listener list: order, removal, and removal and adding while the list notifies.
#include <gtest/gtest.h>

#include <vector>

#include "korvathlib/application/listenerlist.h"

namespace {
struct SListener
{
    int id;
};

std::vector<int> Notified(CListenerList<SListener>& list)
{
    std::vector<int> ids;
    list.Dispatch([&ids](SListener& listener) { ids.push_back(listener.id); });
    return ids;
}

TEST(ListenerListTest, ListenersAreToldInTheOrderOfAdding)
{
    SListener a{1}, b{2}, c{3};
    CListenerList<SListener> list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    list.Add(&a);
    list.Remove(&a);
    list.Remove(&c);
    EXPECT_EQ(Notified(list), (std::vector<int>{2, 1}));
    EXPECT_EQ(list.GetCount(), 2);
}

TEST(ListenerListTest, RemovingDuringANotificationSkipsTheListenerAndDropsItAfterwards)
{
    SListener a{1}, b{2}, c{3};
    CListenerList<SListener> list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    std::vector<int> told;
    list.Dispatch([&](SListener& listener) {
        told.push_back(listener.id);
        if (listener.id == 1) {
            // Itself, a later one, and a new one that first hears the next event.
            list.Remove(&a);
            list.Remove(&c);
            list.Add(&c);
            EXPECT_EQ(list.GetCount(), 4);
            // A nested walk skips the marked ones too and does not drop them under the outer walk.
            EXPECT_EQ(Notified(list), (std::vector<int>{2, 3}));
        }
    });
    EXPECT_EQ(told, (std::vector<int>{1, 2}));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(Notified(list), (std::vector<int>{2, 3}));
}
}  // namespace
