#pragma once

// The cameras `make run` gives its recorder: the words of the run script's MODELS list, one
// camera of each model family the settings pages serve, each named by its model.

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace wq::e2e {

/** The models of the run script's MODELS list, in its order; empty when the script cannot be
 *  read. */
inline std::vector<std::string> MakeRunModels()
{
    std::ifstream script(std::string(WQ_E2E_SOURCE) + "/scripts/run-pelion");
    std::stringstream text;
    text << script.rdbuf();
    const std::string all = text.str();
    const size_t begin = all.find("\nMODELS=\"");
    const size_t end = begin == std::string::npos ? begin : all.find('"', begin + 9);
    std::vector<std::string> models;
    if (end == std::string::npos)
        return models;
    std::istringstream words(all.substr(begin + 9, end - begin - 9));
    for (std::string word; words >> word;)
        models.push_back(word);
    return models;
}

/** A camera's name as `make run` gives it: its model, the colon a space. */
inline std::string MakeRunName(std::string model)
{
    std::replace(model.begin(), model.end(), ':', ' ');
    return model;
}

/** The simulator's options for these models as `make run` gives them: camera N of the model,
 *  named by it. */
inline std::vector<std::string> MakeRunCameraArguments(const std::vector<std::string>& models)
{
    std::vector<std::string> arguments;
    int number = 0;
    for (const std::string& model : models) {
        arguments.push_back("--camera");
        arguments.push_back(std::to_string(++number) + ":0=" + model + "=" + MakeRunName(model));
    }
    return arguments;
}

} // namespace wq::e2e
