#include "game/core/Dbg.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/Log.h"

namespace game {

namespace {

bool Opens(char c) { return c == '(' || c == '<' || c == '[' || c == '{'; }
bool Closes(char c) { return c == ')' || c == '>' || c == ']' || c == '}'; }

// Where the qualified name starts: after the return type and "static"/"virtual", i.e. after
// the last blank (outside brackets) before the parameter list. "operator bool" keeps its
// blank.
std::size_t NameStart(std::string_view sig) {
  int depth = 0;
  std::size_t lastBlank = std::string_view::npos;
  for (std::size_t i = 0; i < sig.size(); ++i) {
    const char c = sig[i];
    if (c == '(' && depth == 0) break;
    if (Opens(c)) {
      ++depth;
    } else if (Closes(c)) {
      if (depth > 0) --depth;
    } else if (c == ' ' && depth == 0) {
      const std::string_view before = sig.substr(0, i);
      if (before.ends_with("operator")) continue;
      lastBlank = i;
    }
  }
  return lastBlank == std::string_view::npos ? 0 : lastBlank + 1;
}

// "game::Mono::OnInit()::<lambda()>" -> {"game", "Mono", "OnInit()", "<lambda()>"}
std::vector<std::string_view> Segments(std::string_view name) {
  std::vector<std::string_view> out;
  int depth = 0;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (Opens(c)) {
      ++depth;
    } else if (Closes(c)) {
      if (depth > 0) --depth;
    } else if (c == ':' && depth == 0 && i + 1 < name.size() && name[i + 1] == ':') {
      out.push_back(name.substr(begin, i - begin));
      begin = i + 2;
      ++i;
    }
  }
  out.push_back(name.substr(begin));
  return out;
}

// A lambda or an unnamed class: "<lambda()>" (g++), "(anonymous class)", "(lambda at ...)"
// (clang). The unnamed namespace is a scope, not one of these.
bool IsUnnamed(std::string_view segment) {
  if (segment.empty()) return true;
  if (segment == "{anonymous}" || segment == "(anonymous namespace)") return false;
  return segment.front() == '<' || segment.front() == '(' || segment.front() == '{';
}

bool IsClassName(std::string_view segment) {
  if (segment.empty() || IsUnnamed(segment)) return false;
  if (segment.find('(') != std::string_view::npos) return false;  // a function
  const unsigned char first = static_cast<unsigned char>(segment.front());
  return std::isupper(first) != 0;
}

}  // namespace

std::string Dbg::ClassFromFunctionName(std::string_view functionName) {
  const std::vector<std::string_view> segments =
      Segments(functionName.substr(NameStart(functionName)));
  // Walk out of lambdas to the named function that holds them.
  std::size_t i = segments.size();
  while (i > 0) {
    const std::string_view segment = segments[i - 1];
    if (IsUnnamed(segment)) {
      --i;
    } else if (segment.starts_with("operator()") && i >= 2 && IsUnnamed(segments[i - 2])) {
      i -= 2;  // clang: the call operator of the lambda's class
    } else {
      break;
    }
  }
  if (i < 2) return "[NoClass]";
  std::string_view owner = segments[i - 2];
  if (!IsClassName(owner)) return "[NoClass]";
  owner = owner.substr(0, owner.find('<'));  // Box<T> -> Box
  // Appended piece by piece: g++ 12 warns (wrongly) about "[" + std::string(...) at -O3.
  std::string name;
  name.reserve(owner.size() + 2);
  name.push_back('[');
  name.append(owner);
  name.push_back(']');
  return name;
}

std::string Dbg::ClassFromFileName(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of("/\\");
  std::string_view stem = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  stem = stem.substr(0, stem.find('.'));
  const bool word = !stem.empty() && std::all_of(stem.begin(), stem.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
  });
  if (!word || !IsClassName(stem)) return "[NoClass]";
  return "[" + std::string(stem) + "]";
}

std::string Dbg::CurrentClass(std::source_location where) {
  // A signature has its parameter list; a bare name ("OnInit") says nothing of the class.
  const std::string_view function = where.function_name();
  if (function.find('(') == std::string_view::npos && !function.empty()) {
    return ClassFromFileName(where.file_name());
  }
  return ClassFromFunctionName(function);
}

void Dbg::Log(std::string_view message, std::string_view color, std::source_location where) {
  if (!isLoggable) return;
  engine::Log::Info("<color=#" + std::string(color) + ">" + CurrentClass(where) + " : " +
                    std::string(message) + "</color>");
}

void Dbg::Log(std::string_view message, std::source_location where) {
  if (!isLoggable) return;
  engine::Log::Info(CurrentClass(where) + " : " + std::string(message) + " ");
}

void Dbg::Warn(std::string_view message, std::string_view color, std::source_location where) {
  engine::Log::Warning("<color=#" + std::string(color) + ">" + CurrentClass(where) + " : " +
                       std::string(message) + "</color>");
}

}  // namespace game
