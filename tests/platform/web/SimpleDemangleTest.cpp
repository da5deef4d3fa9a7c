/*
 * Holds platform::DemangleSimpleName to the C++ runtime's own demangler for plain and nested
 * names, and to giving no value for names it cannot read whole. The expected text is asked of the
 * runtime as the test runs, so no readable name is spelled out here.
 */
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/web/SimpleDemangle.h"

namespace simpledemangletest {

struct Outer {
  struct Inner {};
};
enum class Colour { Red };
template <typename T>
struct Box {};

}  // namespace simpledemangletest

namespace {

struct Hidden {};

std::string RuntimeDemangle(const char* mangled) {
  int status = 0;
  // With no buffer passed in, __cxa_demangle allocates the result with malloc, so the deleter has
  // to be free.
  std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 ? std::string(readable.get()) : std::string();
}

TEST(SimpleDemangleTest, TheGamesOwnTypesReadAsTheRuntimeReadsThem) {
  using namespace simpledemangletest;
  const std::type_info* types[] = {&typeid(Outer), &typeid(Outer::Inner), &typeid(Colour),
                                   &typeid(Hidden)};
  for (const std::type_info* type : types) {
    const auto name = platform::DemangleSimpleName(type->name());
    ASSERT_TRUE(name.has_value()) << type->name();
    EXPECT_EQ(*name, RuntimeDemangle(type->name()));
  }
}

TEST(SimpleDemangleTest, WhatItCannotReadIsLeftToTheCaller) {
  // Among the hand-written names, 5abc promises five letters and has three, N4game lacks its
  // closing E, and the long number overflows a 64-bit length.
  const std::vector<std::string> unreadable = {
      typeid(simpledemangletest::Box<int>).name(),  // a template
      typeid(std::string).name(),                   // std:: and substitutions
      typeid(int).name(),                           // a builtin
      "",
      "N4gameE5extra",
      "N4game",
      "0x",
      "5abc",
      "N3a-bE",
      "99999999999999999999999x"};
  for (const std::string& mangled : unreadable) {
    EXPECT_FALSE(platform::DemangleSimpleName(mangled).has_value()) << mangled;
  }
}

}  // namespace
