#pragma once
// The renderings as strings, for the tests and the fuzz targets to compare.

#include <string>

std::string render_e(double value, int width, int precision);
std::string render_g(double value, int width, int precision);
