/*
 * Fills a new identity record with fixed texts on each call and returns it by value, so a caller
 * that changes its copy affects no other.
 */
#include "app/product_identity.h"

qim::cProductIdentity GetProductIdentity() {
    qim::cProductIdentity identity;
    identity.m_sName = "Fairhaven";
    identity.m_sTitle = "Fairhaven Keepsake Edition";
    identity.m_sAboutText = "Fairhaven Keepsake Edition\n"
                            "Version 1.0\n"
                            "\n"
                            "Design, programming, art and sound: the Fairhaven team.\n"
                            "\n"
                            "Copyright (c) Quillon Entertainment. All rights reserved.\n"
                            "This program is protected by copyright law and international treaties.";
    // Each doubled backslash is one character in the string, which therefore starts with a single
    // separator and ends without one.
    identity.m_sAppPathSuffix = "\\QuillonEntertainment\\Merrowind\\Fairhaven_VX\\VX";
    identity.m_sInstanceName = "FairhavenMutex";
    identity.m_sWindowClass = "FairhavenClass";
    identity.m_sMoreGamesAddress = "https://www.quillon-entertainment.example/games";
    return identity;
}
