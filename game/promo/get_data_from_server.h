#pragma once
// Get_Data_From_Server: fetches the house ads' content (campaign list, icon sheet, full-screen
// pictures) from the publisher account's promotion site into slot tables the views copy from,
// and marks its object as the ads object that outlives scene loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"
#include "platform/render/image.h"

namespace rl {

class Get_Data_From_Server : public Component {
public:
    /// A publisher account; its code and promotion site come from assets/config/promo_accounts.json.
    enum account : int {};
    static constexpr int kAccountCount = 43;

    using Texture = std::shared_ptr<const Image>;

    std::string MyWebLink;
    account account_is{};
    std::string account_name_is;
    std::vector<std::string> native_links;
    std::vector<std::string> native_names;
    std::vector<Texture> native_images;  ///< each icon cut out of the sheet as its own picture
    std::vector<std::string> inst_links;
    std::vector<std::string> top_new_games_links;
    std::vector<Texture> Inst_images;
    std::vector<Texture> Selected_Inst_images;
    std::vector<std::string> Selected_inst_links;
    bool LinksGot = false;
    bool NativeIconGot = false;
    static inline int inst_counter = 0;

    void on_create() override;

    /// A random filled slot of the top-new-games links; empty when that slot was never filled.
    std::string get_me_random_inst_link();

    Routine DownloadNativeGameID();
    Routine CallToDownloadNativeIcons();
    Routine DownloadInstImage();

    /// The store page of a package: the configured prefix followed by the id.
    std::string store_page(std::string_view package_id) const { return store_prefix_ + std::string(package_id); }
    /// Fills the tables from a campaign list; false (nothing changed) when it is too short.
    bool read_campaign_list(std::string_view body);
    /// Cuts the 4x4 icon sheet into the 16 icons; false when the sheet is smaller than 512x512.
    bool cut_icon_sheet(const Image& sheet);
    /// Files one interstitial picture that arrived for image number `n`.
    void keep_inst_image(Texture picture, int n);

    static void reflect(Reflect<Get_Data_From_Server>& r);

private:
    void make_tables();
    void read_configuration();
    std::string base_address() const { return MyWebLink + my_package_id; }

    std::string my_package_id;
    std::string store_prefix_;
    int PreRandVal = -1;
};

/// A campaign-list entry reduced to a package id: no spaces or line feeds, and only the span
/// from the first to the last lower-case letter or digit; empty when there is none.
std::string clean_package_entry(std::string_view entry);

}  // namespace rl
