// The file-event sink's members: the seven forwarded events, the two it lets pass, and Callback.
#include "bridge/FileControl.h"

#include <vector>

namespace bridge {

vb::CallResult FileControl::Forward(FileEvent event, com::Args args)
{
    // With no callback set, or an add-in already freed, the event is still answered with success
    // and goes nowhere.
    std::shared_ptr<vb::Object> callback = m_callback.lock();
    if (!callback)
        return com::Success();
    std::vector<vb::Arg> list;
    list.reserve(args.Size() + 1);
    // The event number leads the list, so it holds one more item than args; AfterChangeFileName
    // with its three arguments becomes four, starting with Integer 2.
    list.emplace_back(vb::Variant::Integer(static_cast<int16_t>(event)));
    for (vb::Arg& arg : args.Raw())
        list.push_back(arg.IsMissing() ? vb::Arg::Missing() : vb::Arg::ByRef(arg.Value()));
    // What the add-in does with an event is its own affair; the IDE only learns that it arrived.
    callback->Invoke("FileControlEvent", vb::CallKind::Method, list);
    return com::Success();
}

const com::Members<FileControl>& FileControl::MemberTable()
{
    // Builds one handler per event, capturing its number by value so each table entry forwards its
    // own event.
    auto forward = [](FileEvent event) {
        return [event](FileControl& self, com::Args args) { return self.Forward(event, args); };
    };
    // BeforeLoadFile and RequestChangeFileName use this and report success without reaching the
    // add-in.
    auto ignore = [](FileControl&, com::Args) { return com::Success(); };
    // Built once on the first call and shared by every FileControl after that.
    static const com::Members<FileControl> members = com::Members<FileControl>()
        .Method("AfterAddFile", {1, 0}, forward(FileEvent::AfterAddFile))
        .Method("AfterChangeFileName", {3, 0}, forward(FileEvent::AfterChangeFileName))
        .Method("AfterCloseFile", {1, 0}, forward(FileEvent::AfterCloseFile))
        .Method("AfterNewProject", {1, 0}, forward(FileEvent::AfterNewProject))
        .Method("AfterOpenProject", {1, 0}, forward(FileEvent::AfterOpenProject))
        .Method("AfterRemoveFile", {1, 0}, forward(FileEvent::AfterRemoveFile))
        .Method("AfterWriteFile", {2, 0}, forward(FileEvent::AfterWriteFile))
        .Method("BeforeLoadFile", {1, 0}, ignore)
        .Method("RequestChangeFileName", {4, 0}, ignore)
        .Property(
            "Callback",
            [](FileControl& self, com::Args) {
                return com::Success(vb::Variant::Object(self.Callback()));
            },
            [](FileControl& self, com::Args args) {
                // A property put brings the new value as its last argument, so the callback is
                // taken from there.
                self.SetCallback(args.Object(args.Size() - 1));
                return com::Success();
            });
    return members;
}

} // namespace bridge
