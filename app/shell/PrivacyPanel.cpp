/*
 * One stored integer decides whether the overlay appears, and the two answers write it; the
 * description pages are only shown and hidden.
 */
#include "app/shell/PrivacyPanel.h"

#include "engine/device/Application.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Halvex {

using engine::PlayerPrefs;

void PrivacyPanel::Awake() {
    privacyDescPanel->SetActive(false);
    userAgreeDescPanel->SetActive(false);
    // The default of 1 makes a first run ask; zero or less counts as agreed.
    if (PlayerPrefs::GetInt(kShowPrivacyKey, 1) <= 0) node()->SetActive(false);
}

void PrivacyPanel::OnAgreeButton() {
    PlayerPrefs::SetInt(kShowPrivacyKey, 0);
    node()->SetActive(false);
}

void PrivacyPanel::OnDisagreeButton() {
    // Written before quitting, so the next start asks again.
    PlayerPrefs::SetInt(kShowPrivacyKey, 1);
    engine::Application::Quit();
}

void PrivacyPanel::OnShowPrivacyPolicyButton() {
    privacyDescPanel->SetActive(true);
}

void PrivacyPanel::OnShowUserAgreeButton() {
    userAgreeDescPanel->SetActive(true);
}

void PrivacyPanel::OnBackDesc(engine::Node* desc) {
    if (desc) desc->SetActive(false);
}

}  // namespace Halvex
