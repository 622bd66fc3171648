#pragma once

// A file's whole contents, read or written at once, for the tests of the
// files the program writes.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string Inhalt(const std::filesystem::path& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  std::stringstream text;
  text << datei.rdbuf();
  return text.str();
}

inline void Anlegen(const std::filesystem::path& pfad, const std::string& text) {
  std::ofstream(pfad, std::ios::binary) << text;
}
