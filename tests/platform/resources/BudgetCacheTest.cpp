// The content caches keep what was used last within a budget, and never load twice what is still
// on screen.
#include "platform/resources/BudgetCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Cache = Platform::BudgetCache<std::string>;

std::shared_ptr<const std::string> Item(const char* text) { return std::make_shared<const std::string>(text); }

TEST(BudgetCacheTest, KeepsTheMostRecentlyUsedWithinTheBudget) {
  Cache cache(300);
  cache.Put("a", Item("a"), 100);
  cache.Put("b", Item("b"), 100);
  cache.Put("c", Item("c"), 100);
  ASSERT_NE(cache.Find("a"), nullptr);  // a is now the freshest, b the oldest
  cache.Put("d", Item("d"), 100);
  EXPECT_EQ(cache.Find("b"), nullptr) << "the least recently used goes first";
  for (const char* kept : {"a", "c", "d"}) EXPECT_NE(cache.Find(kept), nullptr) << kept;
  EXPECT_EQ(cache.KeptBytes(), 300u);
  // A long run of new entries never lets the table grow past what the budget keeps.
  for (int i = 0; i < 1000; ++i) cache.Put("x" + std::to_string(i), Item("x"), 100);
  EXPECT_EQ(cache.KeptBytes(), 300u);
  EXPECT_EQ(cache.Size(), 3u);
}

TEST(BudgetCacheTest, WhatSomeoneStillHoldsIsFoundAndNotLoadedTwice) {
  Cache cache(100);
  auto held = Item("figure");
  cache.Put("figure", held, 100);
  cache.Put("other", Item("other"), 100);  // pushes the figure out of the budget
  EXPECT_EQ(cache.KeptBytes(), 100u);
  EXPECT_EQ(cache.Find("figure"), held) << "still on screen: the same copy";
  // Found again, it is the freshest; the other goes out of the budget and, held by nobody, is gone.
  EXPECT_EQ(cache.Find("other"), nullptr);
  held.reset();
  EXPECT_NE(cache.Find("figure"), nullptr) << "the budget keeps it now";
}

TEST(BudgetCacheTest, AnEntryLargerThanTheBudgetIsKeptAloneAndReplacedCleanly) {
  Cache cache(100);
  cache.Put("small", Item("s"), 60);
  cache.Put("huge", Item("h"), 500);
  EXPECT_NE(cache.Find("huge"), nullptr) << "kept alone rather than read again on every look-up";
  EXPECT_EQ(cache.Find("small"), nullptr);
  EXPECT_EQ(cache.KeptBytes(), 500u);
  cache.Put("huge", Item("h2"), 40);  // content changed: the new copy replaces the old one's cost
  EXPECT_EQ(*cache.Find("huge"), "h2");
  EXPECT_EQ(cache.KeptBytes(), 40u);
  cache.Clear();
  EXPECT_EQ(cache.Find("huge"), nullptr);
  EXPECT_EQ(cache.KeptBytes(), 0u);
}

}  // namespace
