// The static reader of the level definitions document: loads it once, counts its levels and
// answers one question per attribute for a level number. Each question runs its own path query (XmlPath.h).
// The page reads the same document baked into a table at build time (BakedLevels.h) and links no XML parser.
#pragma once
#ifndef __EMSCRIPTEN__
#include <pugixml.hpp>
#endif
#include <string>
#include <vector>

class XMLLoader {
 public:
  XMLLoader() = delete;

  static void LoadLevelsXML(const std::string& path);
  static int ReturnNumberOfLevels();
#ifndef __EMSCRIPTEN__
  static pugi::xml_node LoadLevelParameters(int levelIndex);
#endif
  static int ReturnActiveTubes(int levelIndex);
  static int ReturnEmptyTubes(int levelIndex);
  static int ReturnFilledTubes(int levelIndex);
  static std::vector<std::string> ReturnModifiers(int levelIndex);
  static int ReturnMeeplesPerColor(int levelIndex);
  static std::vector<std::string> ReturnColorsInLevel(int levelIndex);
  static int ReturnEnemyNumbers(int levelIndex);
  static std::string ReturnEnemyColor(int levelIndex);
  static std::string ReturnPlayerColor(int levelIndex);
  static std::string ReturnSkyColor(int levelIndex);

  // Whether the last load found the resource and parsed it, and in plain words why not.
  static bool Loaded() { return _loaded; }
  static const std::string& LoadError() { return _loadError; }

#ifndef __EMSCRIPTEN__
  static pugi::xml_document document;
#endif

  // The value forms of the document, shared with the level rules.
  static bool ParseDecimal(const std::string& text, int& out);
  static std::vector<std::string> SplitList(const std::string& text);

 private:
  static int ReadInt(int levelIndex, const char* attribute);
  static std::string ReadText(int levelIndex, const char* attribute);
  static inline bool _loaded = false;
  static inline std::string _loadError;
  static const bool _resetRegistered;  // a process reset forgets the document
};
