// The application's help file, pointed elsewhere for tests.
#pragma once

#include <string>

#include "platform/framework/win_app.h"

// Points the application's help file at `manual` while the object lives.
class HelpFileOverride {
public:
    explicit HelpFileOverride(std::string manual) : manual_(std::move(manual)), saved_(AfxGetApp()->m_pszHelpFilePath) {
        AfxGetApp()->m_pszHelpFilePath = manual_.c_str();
    }
    ~HelpFileOverride() { AfxGetApp()->m_pszHelpFilePath = saved_; }
    HelpFileOverride(const HelpFileOverride&) = delete;
    HelpFileOverride& operator=(const HelpFileOverride&) = delete;

private:
    std::string manual_;
    LPCSTR saved_;
};
