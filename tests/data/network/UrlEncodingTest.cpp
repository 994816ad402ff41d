#include <gtest/gtest.h>

#include "data/network/UrlEncoding.h"

namespace cartavo::data {
namespace {

TEST(UrlEncodingTest, PercentEncodingKeepsOnlyUnreservedCharacters) {
    struct Case {
        const char* text;
        const char* query;
        const char* form;
    };
    const Case cases[] = {
        {"Zelda-2_v1.0~x", "Zelda-2_v1.0~x", "Zelda-2_v1.0~x"},
        {"A & B", "A%20%26%20B", "A+%26+B"},
        {"#1 = 100% + more", "%231%20%3D%20100%25%20%2B%20more", "%231+%3D+100%25+%2B+more"},
        {"Pokémon", "Pok%C3%A9mon", "Pok%C3%A9mon"},
        {"a/b?c", "a%2Fb%3Fc", "a%2Fb%3Fc"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(percentEncode(c.text), c.query) << c.text;
        EXPECT_EQ(percentEncode(c.text, true), c.form) << c.text;
    }
}

TEST(UrlEncodingTest, ParametersAreAppendedInOrder) {
    const QueryParameters parameters{{"q", "a b"}, {"gtin", "0045496"}};
    EXPECT_EQ(withQuery("https://h/p", parameters), "https://h/p?q=a%20b&gtin=0045496");
    EXPECT_EQ(withQuery("https://h/p?x=1", parameters), "https://h/p?x=1&q=a%20b&gtin=0045496");
    EXPECT_EQ(withQuery("https://h/p#top", parameters), "https://h/p?q=a%20b&gtin=0045496#top");
    EXPECT_EQ(withQuery("https://h/p", {}), "https://h/p");
    EXPECT_EQ(encodeForm({{"grant_type", "client_credentials"}, {"scope", "https://h/s x"}}),
              "grant_type=client_credentials&scope=https%3A%2F%2Fh%2Fs+x");
}

TEST(UrlEncodingTest, HostOfAnAddress) {
    struct Case {
        const char* url;
        const char* host;
    };
    const Case cases[] = {
        {"https://api.ebay.com/buy?q=1", "api.ebay.com"},
        {"http://127.0.0.1:8080/x", "127.0.0.1"},
        {"https://user:pw@host.example:443", "host.example"},
        {"http://[::1]:80/", "[::1]"},
        {"https://host#frag", "host"},
        {"no scheme here", ""},
        {"https:///path", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(hostOf(c.url), c.host) << c.url;
}

}  // namespace
}  // namespace cartavo::data
