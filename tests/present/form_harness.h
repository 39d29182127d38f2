// Form 102 as a user would meet it, headless: a live modal run of the real template
// on the real window side, and what its controls show. Needs the QApplication.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/win/types.h"

// Opens form 102 and runs `scenario` on it once its modal loop runs, then closes it.
// False when the form could not be created.
bool OnLiveForm(const std::function<void(HWND)>& scenario);

struct FormState {
    std::map<int, std::string> texts;  // every value field
    std::set<int> checked;             // the indicators that are on
    std::vector<std::string> dump;     // the lines of the hex dump
};

FormState ReadForm(HWND dialog);

// Every value field and every indicator of the form.
extern const std::vector<int> kValueFields;
extern const std::vector<int> kIndicators;
