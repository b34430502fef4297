/*
 * Pins digests and text encodings to known byte-exact answers. Tables of inputs and expected text
 * drive the MD5, HMAC, Base64 and percent-encoding checks, and single assertions around them cover
 * forms a table would hide: raw against hex output, NUL bytes, long keys, malformed input.
 * Encoders are run against their decoders as well as against fixed text. The tests share no state,
 * so they can run in any order.
 */
#include "engine/crypto/hash.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(Digests, Md5OfUtf8Text) {
    struct Case { std::string text, hex; };
    // The 62- and 80-byte inputs need a second 64-byte block once MD5 adds its marker byte and
    // 8-byte length (62 + 9 = 71). The Chinese cases hold only while the compiler stores these
    // literals as UTF-8.
    const Case cases[] = {  // RFC 1321 test suite, then UTF-8 text
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"兴奋攻击", "c5ff5b769b7ea5b4fe16a68d5d9e385a"},
        {"子弹时间", "ebbc4e0f3a7e5f44d8f3473df89c149f"},
    };
    for (const auto& c : cases) EXPECT_EQ(md5_utf8(c.text), c.hex) << c.text;
}

TEST(Digests, Sha1RawAndHex) {
    EXPECT_EQ(sha1_hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(sha1_hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    // 56 bytes plus 9 of padding make 65, one more than a block, so the length lands in a second
    // block.
    EXPECT_EQ(sha1_hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    const std::string raw = sha1("abc");
    ASSERT_EQ(raw.size(), 20u);
    // Where char is signed, 0xa9 reads as -87 and would not equal 169 without the cast.
    EXPECT_EQ(static_cast<unsigned char>(raw[0]), 0xa9);
    EXPECT_EQ(to_hex(raw), sha1_hex("abc"));
    EXPECT_NE(sha1_hex(std::string("a\0b", 3)), sha1_hex("a"));  // bytes past a NUL count
}

TEST(Digests, HmacSha1Rfc2202) {
    std::string key4;
    for (int i = 1; i <= 25; ++i) key4 += static_cast<char>(i);
    struct Case { std::string key, data, hex; };
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {key4, std::string(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {std::string(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {std::string(80, '\xaa'),
         "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hmac_sha1_hex(c.key, c.data), c.hex) << c.data;
        EXPECT_EQ(to_hex(hmac_sha1(c.key, c.data)), c.hex) << c.data;
    }
    // A long key is the same as its digest used as the key.
    const std::string long_key(100, 'k');
    // The inner key must be the 20 raw bytes; the 40 hex digits would be a different key.
    EXPECT_EQ(hmac_sha1_hex(long_key, "m"), hmac_sha1_hex(sha1(long_key), "m"));
    EXPECT_EQ(hmac_sha1_hex("", "").size(), 40u);
    EXPECT_NE(hmac_sha1_hex("", "x"), hmac_sha1_hex("k", "x"));
}

TEST(Encodings, Base64Rfc4648) {
    struct Case { std::string raw, b64; };
    // Lengths 0 to 6 meet each remainder modulo 3, hence each padding. The bytes 00 ff fe split
    // into 0, 15, 63, 62, which reaches both '/' and '+'.
    const Case cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe", 3), "AP/+"}, {"子弹", "5a2Q5by5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64_encode(c.raw), c.b64) << c.raw;
        auto back = base64_decode(c.b64);
        // Stops the test here, since the next line dereferences the optional.
        ASSERT_TRUE(back) << c.b64;
        EXPECT_EQ(*back, c.raw) << c.b64;
    }
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(base64_decode(base64_encode(all)).value_or(""), all);
}

TEST(Encodings, Base64ToleratesLayoutRejectsJunk) {
    EXPECT_EQ(base64_decode("Zm9v\r\nYmFy\n").value_or("?"), "foobar");
    EXPECT_EQ(base64_decode(" Zm8 ").value_or("?"), "fo");  // padding dropped
    EXPECT_EQ(base64_decode("Zg").value_or("?"), "f");
    // One symbol carries 6 bits, too few for a byte, so "Z" and the fifth symbol of "Zm9vY" fail.
    // Others put data after padding, or padding first.
    for (const char* bad : {"Z", "Zm9v!", "Zg=a", "=Zg=", "Zm==Zm==", "Z===", "Zm9vY", "Zm9v\x80"})
        EXPECT_FALSE(base64_decode(bad).has_value()) << bad;
}

TEST(Encodings, PercentEncoding) {
    struct Case { std::string raw, enc; };
    const Case cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b&c=d/e?f#g+h%i", "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh%25i"},
        {"子弹", "%E5%AD%90%E5%BC%B9"},
        {"\"quote\"\n", "%22quote%22%0A"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(url_encode(c.raw), c.enc) << c.raw;
        EXPECT_EQ(url_decode(c.enc), c.raw) << c.enc;
    }
    EXPECT_EQ(url_decode("%e5%ad%90"), "子");
    EXPECT_EQ(url_decode("a+b"), "a+b");
    EXPECT_EQ(url_decode("100%"), "100%");       // a stray percent stays
    EXPECT_EQ(url_decode("%zz%4"), "%zz%4");
    // The explicit length of 8 keeps the bytes after the NUL in the expected string.
    EXPECT_EQ(url_decode("nul%00byte"), std::string("nul\0byte", 8));
    // An empty view into a longer text is empty, not the rest of the text.
    const std::string form = "name=&sign=x";
    // The pointer sits on "&sign=x", so code that ignored the view's length would return that
    // text.
    std::string_view empty_value(form.data() + 5, 0);
    EXPECT_EQ(url_decode(empty_value), "");
    EXPECT_EQ(url_encode(empty_value), "");
}
