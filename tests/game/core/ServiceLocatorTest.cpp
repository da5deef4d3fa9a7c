/*
 * Checks that ServiceLocator keeps one service for each type, initialises them in registration
 * order and destroys them in reverse. Probe services write their lifecycle calls into a shared
 * journal, which the tests compare with the expected order. Other tests cover duplicate and
 * unknown types, an OnDestroy that throws, and the registry being emptied when the engine goes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/ServiceLocator.h"
#include "support/GameEngine.h"

namespace {

using game::ServiceError;
using game::ServiceLocator;

std::vector<std::string>& Journal() {
  // The journal outlives each test, so every test that reads it has to start from a cleared one.
  static std::vector<std::string> journal;
  return journal;
}

// Services that write their lifecycle calls into the journal.
struct ProbeService : game::IService {
  // The id tells two instances of the same type apart, which the name cannot do.
  ProbeService(const char* name, int id) : name(name), id(id) {}
  void OnInit() override { Journal().push_back(name + " init"); }
  void OnDestroy() override { Journal().push_back(name + " destroy"); }
  std::string name;
  int id;
};
// The registry is keyed by type, so each probe needs a struct of its own. The type's name is also
// looked for in error messages.
struct ServiceA : ProbeService {
  explicit ServiceA(int id = 0) : ProbeService("A", id) {}
};
struct ServiceB : ProbeService {
  ServiceB() : ProbeService("B", 0) {}
};
struct ServiceC : ProbeService {
  ServiceC() : ProbeService("C", 0) {}
};

// Writes nothing to the journal; its failure shows only in the log.
struct FailingService : game::IService {
  void OnInit() override {}
  void OnDestroy() override { throw std::runtime_error("cannot let go"); }
};

class ServiceLocatorTest : public testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  testing_support::GameEngine engine_;  // empties the registry when the test ends
};

TEST_F(ServiceLocatorTest, InitialisesInRegistrationOrderAndDestroysInReverse) {
  // Registered out of alphabetical order, so a registry that sorted by name would fail.
  ServiceLocator::RegisterService(std::make_unique<ServiceB>());
  ServiceLocator::RegisterService(std::make_unique<ServiceA>());
  ServiceLocator::RegisterService(std::make_unique<ServiceC>());

  ServiceLocator::Initialize();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"B init", "A init", "C init"}));

  Journal().clear();
  ServiceLocator::Destroy();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"C destroy", "A destroy", "B destroy"}));
  // Destroy also empties the registry, so later lookups fail as if nothing had been registered.
  EXPECT_FALSE(ServiceLocator::HasService<ServiceA>());
  EXPECT_THROW(ServiceLocator::GetService<ServiceB>(), ServiceError);
}

TEST_F(ServiceLocatorTest, GetServiceGivesTheRegisteredInstance) {
  // The registry takes ownership and returns a reference to the instance it keeps.
  ServiceA& registered = ServiceLocator::RegisterService(std::make_unique<ServiceA>(7));
  EXPECT_EQ(&ServiceLocator::GetService<ServiceA>(), &registered);
  EXPECT_EQ(ServiceLocator::GetService<ServiceA>().id, 7);
}

TEST_F(ServiceLocatorTest, ASecondRegistrationOfATypeFailsAndIsNotKept) {
  ServiceLocator::RegisterService(std::make_unique<ServiceA>(1));
  try {
    ServiceLocator::RegisterService(std::make_unique<ServiceA>(2));
    // FAIL leaves the test at once, so the checks below run only after the expected error.
    FAIL() << "no error for a second registration";
  } catch (const ServiceError& e) {
    EXPECT_NE(std::string(e.what()).find("ServiceA"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ServiceLocator::GetService<ServiceA>().id, 1);

  // The refused service is not in the order either: it is neither initialised nor destroyed.
  ServiceLocator::Initialize();
  // Had the refused service been kept in the order, each line would appear twice.
  ServiceLocator::Destroy();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A init", "A destroy"}));
}

TEST_F(ServiceLocatorTest, AnUnregisteredLookupFailsNamingTheType) {
  ServiceLocator::RegisterService(std::make_unique<ServiceA>());
  EXPECT_FALSE(ServiceLocator::HasService<ServiceB>());
  try {
    ServiceLocator::GetService<ServiceB>();
    FAIL() << "an unregistered service was returned";
  } catch (const ServiceError& e) {
    EXPECT_NE(std::string(e.what()).find("ServiceB"), std::string::npos) << e.what();
  }
}

TEST_F(ServiceLocatorTest, AnOnDestroyThatThrowsIsLoggedAndTheOthersStillGo) {
  ServiceLocator::RegisterService(std::make_unique<ServiceA>());
  ServiceLocator::RegisterService(std::make_unique<FailingService>());
  ServiceLocator::RegisterService(std::make_unique<ServiceC>());
  engine::LogCapture capture;

  // Initialize was not called, yet each OnDestroy still runs. In reverse order the failing service
  // comes between C and A, so A's line proves that the loop went on after the error.
  ServiceLocator::Destroy();

  EXPECT_EQ(Journal(), (std::vector<std::string>{"C destroy", "A destroy"}));
  EXPECT_TRUE(capture.Contains("cannot let go"));
  // The service that threw is removed like the others.
  EXPECT_FALSE(ServiceLocator::HasService<FailingService>());
}

TEST(ServiceLocatorLifetimeTest, TheRegistryIsEmptiedWithoutOnDestroyWhenTheEngineGoes) {
  // There is no fixture here, so the journal is cleared by hand.
  Journal().clear();
  {
    // The inner block ends the engine's life before the checks. The registry must then be empty,
    // although no OnDestroy was called.
    testing_support::GameEngine engine;
    ServiceLocator::RegisterService(std::make_unique<ServiceA>());
  }
  EXPECT_FALSE(ServiceLocator::HasService<ServiceA>());
  EXPECT_TRUE(Journal().empty());  // the game's run never destroys its services
}

}  // namespace
