/*
 * Checks the inventory's arithmetic and storage, then a few helper tools. Bag keeps its amounts in
 * Prefs under its prefix and the item's key, so a test can restart the engine, make a new Bag and
 * find the same amounts. Life is a consumable paired with the durable Unlimited, and while
 * Unlimited lasts Life is not used up. The tools are tested for exact results and for what is left
 * after a failure.
 */
#include "contexts.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"
#include "tavix/inventory/persistent_inventory.h"
#include "tavix/tools/array_extensions.h"
#include "tavix/tools/map.h"
#include "tavix/tools/safe_listener_extensions.h"

namespace Goods {

using namespace Engine;
using namespace Kleb::Tavix::Inventory;
using namespace Kleb::Tavix::Tools;
using Inventories = Testing::Contexts;
using Tools = Testing::Contexts;

struct Unlimited : DurableItem {
    std::string key() const override { return "unlimited"; }
};
struct Life : ConsumableItem, IDurablePaired, ILoggable {
    std::string key() const override { return "life"; }
    std::string itemId() const override { return "Life"; }
    // The amount that Reset returns to and a transfer leaves behind. A new Bag still starts from
    // 0, as the first report "5>5" shows.
    int defaultAmount() const override { return 3; }
    ItemType durableItemPair() const override { return ItemType::Of<Unlimited>(); }
};
struct Bag : DurablePersistentInventory {
    std::string KeyPrefix() const override { return "Bag"; }
    // Points into the Bag itself, so the logger lives exactly as long as the inventory.
    ItemLogger* logger() override { return &console; }
    ConsoleLogger console;
};

TEST_F(Inventories, AmountsAreClampedReportedAndStoredAsTenDigits) {
    Bag bag;
    bag.AddListener<Life>([&](int diff, int amount) { notes += Format("{}>{} ", diff, amount); });
    // Adding 0 is not reported. Taking 10 from 5 reports the -10 asked for but stops at 0, and
    // adding the largest int to 7 stays at the largest int instead of overflowing.
    for (const int diff : {5, 0, -10, 7, 2147483647}) bag.Add<Life>(diff);
    bag.Reset("Goods.Life", "a reset");
    // Not clamped, unlike Add: 3 - 6 gives -3, which is also stored and read back with its sign.
    bag.ForceAdd<Life>(-6);
    EXPECT_EQ(notes, "5>5 -10>0 7>7 2147483647>2147483647 -2147483644>3 -6>-3 ");
    EXPECT_EQ(Logged("Life is changed by -2147483644 to 3 because of a reset"), 1);
    RestartEngine();
    EXPECT_EQ(Prefs::GetString("Bag.life"), "-0000000003");
    EXPECT_EQ(Bag().Get<Life>(), -3);
    EXPECT_EQ(ErrorOf([] { Bag().Get("Goods.Sword"); }), "Couldn't find specified item type");
    EXPECT_THAT(ErrorOf([] { Bag().Add(ItemType::Of<Bag>(), 1); }),
                testing::StartsWith("Goods.Bag is not a inventory item."));
}

TEST_F(Inventories, LegacyMinutesMigrateAndProtectThePairedItemUntilTheyRunOut) {
    Clock::SetUtcNow(DateTime::UnixEpoch());
    Prefs::SetString("Bag.unlimited", "45");
    // The 45 minutes stored in the old form and the 15 added make 60. The old key is removed, and
    // the end is kept under a new one.
    Bag().Add<Unlimited>(15);
    EXPECT_FALSE(Prefs::HasKey("Bag.unlimited"));
    EXPECT_EQ(Prefs::GetString("Bag.unlimited.Expr"), "-8602016032854775808");
    RestartEngine();
    Bag bag;
    // True with no Life at all, because Unlimited is running.
    EXPECT_TRUE(bag.Has<Life>());
    bag.Add<Life>(2);
    // Takes nothing while Unlimited runs, so 2 remain. After 61 minutes the 60 are over, and the
    // same call brings the amount down to 1.
    bag.Add<Life>(-1);
    Clock::Skip(61 * 60);
    bag.Add<Life>(-1);
    EXPECT_EQ(bag.Get<Life>(), 1);
}

TEST_F(Inventories, ATransferMovesOnlyTheSurplusAndOnlyWhenCompleted) {
    TemporaryInventory source;
    Bag bag;
    source.Add<Life>(10);
    const auto transfer = source.TransferAll();
    // Preparing a transfer takes nothing; the amounts change in To. Of the 10, the default 3 stay
    // and 7 move.
    EXPECT_EQ(source.Get<Life>(), 10);
    transfer->To(bag);
    EXPECT_EQ(std::pair(source.Get<Life>(), bag.Get<Life>()), std::pair(3, 7));
}

TEST_F(Tools, TheSeededGeneratorGivesThePublishedSequence) {
    const auto draw = [](int bound) {
        // Seeded anew for each bound, so each sequence starts from the same state.
        RandomJava random(42);
        std::vector<int> values(6);
        std::ranges::generate(values, [&] { return random.NextInt(bound); });
        return JoinAsText(values, " ");
    };
    EXPECT_EQ(draw(10), "0 3 8 4 0 5");
    // A power of two takes a path of its own in Java's generator. The bound below makes it reject
    // about 30% of its 31-bit draws and draw again.
    EXPECT_EQ(draw(16), "11 0 10 0 4 15");
    EXPECT_EQ(draw(1'500'000'001), "117392763 1467211248 102948884 662969970 595021505 1429255519");
}

TEST_F(Tools, ListsMapsAndListenerListsKeepTheirShapeWhenSomethingFails) {
    // The second argument is a value to leave out. Without the 1s nothing remains to choose from,
    // while the next list still has its 2.
    EXPECT_THROW(ArrayExtensions::GetRandom(std::vector{1, 1}, 1), std::out_of_range);
    EXPECT_EQ(ArrayExtensions::GetRandom(std::vector{1, 1, 2}, 1), 2);
    // Counts characters, not bytes: "é" takes two bytes in UTF-8, and cutting two bytes would
    // leave half of it.
    EXPECT_EQ(ArrayExtensions::CutFromEnd("abcdéf", 2), "abcd");

    Map<int, char> map;
    map.Add(1, 'a');
    EXPECT_THROW(map.Add(2, 'a'), std::invalid_argument);
    // The value 'a' is already taken, and the refused pair must not leave its key 2 behind.
    EXPECT_EQ(map.Keys(), std::vector{1});

    Event<> listeners;
    listeners += [] { throw std::runtime_error("broken"); };
    listeners += Note("called ");
    // The listener that threw is removed, and the one after it is still called and kept.
    EXPECT_EQ(SafeListenerExtensions::CleanInvoke(listeners).Snapshot().size(), 1u);
    EXPECT_EQ(notes, "called ");
}

}  // namespace Goods
