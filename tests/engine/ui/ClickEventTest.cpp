/*
 * Checks a click event's listener list by letting listeners append a name to a trace vector, so
 * one comparison shows which ran, how often and in what order. Listeners are lambdas, or handlers
 * bound to an object and one of its methods; the bound ones can be compared, which lets a
 * duplicate be refused and a removal work without an id. A trace is not cleared between passes, so
 * later expectations include the earlier entries.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/ClickEvent.h"

namespace {

using engine::ClickEvent;

// Both methods dereference `trace`, so it must be set before a bound handler runs.
struct Owner {
  std::vector<std::string>* trace = nullptr;
  void OnClick() { trace->push_back("owner"); }
  void OnOther() { trace->push_back("other"); }
};

TEST(ClickEventTest, CallsEveryListenerOnceInTheOrderAdded) {
  std::vector<std::string> trace;
  Owner owner{&trace};
  ClickEvent click;
  click.AddListener([&] { trace.push_back("a"); });
  EXPECT_TRUE(click.AddListener(ClickEvent::Handler::Bind<&Owner::OnClick>(&owner)));
  click.AddListener([&] { trace.push_back("b"); });
  // The same owner and method again: already listening.
  EXPECT_FALSE(click.AddListener(ClickEvent::Handler::Bind<&Owner::OnClick>(&owner)));
  // A handler's identity is object plus method, so the same owner may listen again through another
  // method.
  EXPECT_TRUE(click.AddListener(ClickEvent::Handler::Bind<&Owner::OnOther>(&owner)));

  click.Invoke();
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "owner", "b", "other"}));
}

TEST(ClickEventTest, RemovesByIdOrByAnEqualDelegate) {
  std::vector<std::string> trace;
  Owner owner{&trace};
  ClickEvent click;
  const auto a = click.AddListener([&] { trace.push_back("a"); });
  click.AddListener(ClickEvent::Handler::Bind<&Owner::OnClick>(&owner));
  click.AddListener([&] { trace.push_back("b"); });

  EXPECT_TRUE(click.RemoveListener(a));
  EXPECT_FALSE(click.RemoveListener(a));
  EXPECT_FALSE(click.RemoveListener(ClickEvent::Handler::Bind<&Owner::OnOther>(&owner)));
  EXPECT_TRUE(click.RemoveListener(ClickEvent::Handler::Bind<&Owner::OnClick>(&owner)));
  click.Invoke();
  EXPECT_EQ(trace, (std::vector<std::string>{"b"}));

  click.RemoveAllListeners();
  click.Invoke();
  // Still the single "b" from the first pass: invoking an empty list adds nothing.
  EXPECT_EQ(trace.size(), 1u);
}

TEST(ClickEventTest, ListenersMayChangeTheListDuringAPass) {
  std::vector<std::string> trace;
  ClickEvent click;
  // Declared ahead of the lambda, which captures them by reference, because the ids exist only
  // once AddListener has returned.
  ClickEvent::ListenerId self = 0, later = 0;
  self = click.AddListener([&] {
    trace.push_back("self");
    click.RemoveListener(self);   // removes itself while running
    click.RemoveListener(later);  // and one that has not run yet
    click.AddListener([&] { trace.push_back("added"); });
  });
  click.AddListener([&] { trace.push_back("kept"); });
  later = click.AddListener([&] { trace.push_back("later"); });

  click.Invoke();
  EXPECT_EQ(trace, (std::vector<std::string>{"self", "kept"}));
  click.Invoke();
  // The second pass adds only "kept" and "added"; the first listener removed itself, so it adds no
  // further listener.
  EXPECT_EQ(trace, (std::vector<std::string>{"self", "kept", "kept", "added"}));
}

TEST(ClickEventTest, AThrowingListenerIsLoggedAndTheRestStillRun) {
  engine::LogCapture log;
  std::vector<std::string> trace;
  ClickEvent click;
  click.AddListener([] { throw std::runtime_error("no menu manager"); });
  click.AddListener([&] { trace.push_back("next"); });
  click.Invoke();
  EXPECT_EQ(trace, (std::vector<std::string>{"next"}));
  EXPECT_TRUE(log.Contains("no menu manager"));

  // Running out of memory is no error of the listener's: the click stops there.
  ClickEvent starved;
  starved.AddListener([] { throw std::bad_alloc(); });
  starved.AddListener([&] { trace.push_back("after"); });
  EXPECT_THROW(starved.Invoke(), std::bad_alloc);
  EXPECT_EQ(trace, (std::vector<std::string>{"next"}));
}

}  // namespace
