/*
 * Splits a script line into words at spaces and tabs; a word that opens with a quote runs to its
 * closing quote and may be empty.
 */
#include "scenario/ScenarioLine.h"

namespace ringside {

std::vector<ScenarioToken> ScenarioLine::Tokenize(const std::string& text) {
  std::vector<ScenarioToken> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    ScenarioToken token;
    if (text[i] == '"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < text.size()) {
        char c = text[i++];
        if (c == '\\' && i < text.size()) {
          char e = text[i++];
          token.text += e == 'n' ? '\n' : e;
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          token.text += c;
        }
      }
      if (!closed) throw std::invalid_argument("unterminated quoted text");
    } else {
      while (i < text.size() && text[i] != ' ' && text[i] != '\t') token.text += text[i++];
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

}  // namespace ringside
