/*
 * Takes the first language SDL reports; one SDL_free releases the whole list with its strings.
 */
#include "engine/platform/Locale.h"

#include <SDL.h>

namespace engine {

std::string PreferredLanguage() {
  std::string code = "en";
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) code = locales[0].language;
    SDL_free(locales);
  }
  return code;
}

}  // namespace engine
