-- Drives Ardour 7 headless (ardour7-lua) with its dummy audio backend, as scripts/test-packages.sh
-- uses it, to show a dynamic band keyed by another track through Ardour's side-chain feature:
--
--   ardour7-lua ardour-sidechain.lua create SESSION_DIR PLUGIN_URI EXPORT_DIR
--       makes a session with two stereo tracks fed the backend's 1 kHz sine: "Check", whose only
--       plug-in is the LV2 plug-in with band 1 a dynamic bell at 1 kHz (threshold -50 dB, range
--       -12 dB) listening to its side-chain, and "Key", heard only through that side-chain (its
--       fader automated: silent but for seconds 2 to 4); saves the session and exports seconds 0
--       to 6 of it to EXPORT_DIR/sidechain-create.wav
--   ardour7-lua ardour-sidechain.lua open SESSION_DIR PLUGIN_URI EXPORT_DIR
--       reopens that session as it was saved, checks that the routing and the band's source are
--       kept, and exports it again to EXPORT_DIR/sidechain-open.wav
--
-- Every failure exits 1.

local action, folder, uri, exports = arg[1], arg[2], arg[3], arg[4]
local name = "sidechain"
local rate = 48000
local export_seconds = 6
-- Ardour's own "WAV @ session-rate" export preset.
local wav_preset = "75969a1c-3133-4694-864b-a1fa50e43348"

local function fail (message)
	print ("error: " .. message)
	os.exit (1)
end

-- The dummy backend renders faster than real time and needs no server; this device gives each
-- capture port a sine a third of an octave above the one before, the fifth at 1 kHz.
local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
if not backend then
	fail ("no dummy backend")
end
backend:set_device_name ("Sine Wave 1K, 1/3 Oct")
local tone_port = "system:capture_5"

local session
if action == "create" then
	session = create_session (folder, name, rate)
else
	session = load_session (folder, name)
end
if not session then
	fail ("could not " .. action .. " the session in " .. folder)
end

if action == "create" then
	for _, track_name in ipairs ({ "Check", "Key" }) do
		session:new_audio_track (2, 2, nil, 1, track_name, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
	end
end
local track = session:route_by_name ("Check")
local key = session:route_by_name ("Key")
if track:isnil () or key:isnil () then
	fail ("the tracks \"Check\" and \"Key\" are not both there")
end

if action == "create" then
	local plugin = ARDOUR.LuaAPI.new_plugin (session, uri, ARDOUR.PluginType.LV2, "")
	if plugin:isnil () then
		fail ("Ardour could not load the LV2 plug-in " .. uri)
	end
	if track:add_processor_by_index (plugin, 0, nil, true) ~= 0 then
		fail ("the plug-in does not fit the stereo track")
	end
	if not track:add_sidechain (track:nth_plugin (0)) then
		fail ("Ardour could not give the plug-in a side-chain input")
	end
	for _, route in ipairs ({ track, key }) do
		route:to_track ():monitoring_control ():set_value (ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
	end
end
local insert = track:nth_plugin (0)
if insert:isnil () then
	fail ("the track has no plug-in")
end
local sidechain = insert:to_plugininsert ():sidechain_input ()
if sidechain:isnil () then
	fail ("the plug-in has no side-chain input")
end

-- The plug-in's parameters are LV2 properties; Ardour names their controls after the property's URI.
local automatable = insert:to_automatable ()
local function control (id)
	for parameter in automatable:all_automatable_params ():iter () do
		local c = automatable:automation_control (parameter, false)
		if not c:isnil () and c:name () == "property-" .. uri .. ":" .. id then
			return c
		end
	end
	fail ("Ardour offers no control for the parameter " .. id)
end

local fader = key:amp ():gain_control ()
if action == "create" then
	for id, value in pairs ({ band1Active = 1, band1Mode = 1, band1Threshold = -50, band1Range = -12, band1DetectorSource = 1 }) do
		control (id):set_value (value, PBD.GroupControlDisposition.NoGroup)
	end

	-- Ardour's side-chain takes one port; the key track is stereo.
	if sidechain:n_ports ():n_audio () < 2 and sidechain:add_port ("", nil, ARDOUR.DataType ("audio")) ~= 0 then
		fail ("could not give the side-chain a second port")
	end
	key:output ():disconnect_all (nil)
	for channel = 0, 1 do
		if sidechain:nth (channel):connect (key:output ():nth (channel):name ()) ~= 0 then
			fail ("could not route \"Key\" into the side-chain")
		end
	end

	local lane = fader:alist ()
	for _, point in ipairs ({ { 0, 0 }, { 1.99, 0 }, { 2, 1 }, { 3.99, 1 }, { 4, 0 } }) do
		lane:add (Temporal.timepos_t (point[1] * rate), point[2], false, false)
	end
	fader:set_automation_state (ARDOUR.AutoState.Play)
end

-- What the session holds, as saved or as reopened. (The band's source is the plug-in's own state,
-- which Ardour restores; its control in Ardour shows only what Ardour last sent, so the source is
-- checked by what the export does.)
local routed = 0
for channel = 0, 1 do
	if sidechain:nth (channel):connected_to (key:output ():nth (channel):name ()) then
		routed = routed + 1
	end
end
local master_connected = key:output ():nth (0):connected_to ("Master/audio_in 1")
print (string.format ("\"Key\" routed into the side-chain (%d of 2 channels%s), its fader lane %d points",
	routed, master_connected and ", and into the master" or " and nowhere else", fader:alist ():size ()))
if routed ~= 2 or master_connected or fader:alist ():size () ~= 5 then
	fail ("the side-chain routing is not as made")
end

-- Only the 1 kHz sine feeds the tracks; the engine takes the new connections at its next cycles.
for _, route in ipairs ({ track, key }) do
	route:input ():disconnect_all (nil)
	for channel = 0, 1 do
		if route:input ():nth (channel):connect (tone_port) ~= 0 then
			fail ("could not connect a track to " .. tone_port)
		end
	end
end
os.execute ("sleep 1")

if action == "create" then
	session:save_state ("", false, false, false, false, false)
end

local export = session:simple_export ()
export:set_name ("sidechain-" .. action)
export:set_folder (exports)
export:set_range (0, export_seconds * rate)
if not export:set_preset (wav_preset) or not export:check_outputs () or not export:run_export () then
	fail ("the export did not run")
end
print ("exported " .. exports .. "/sidechain-" .. action .. ".wav")
io.stdout:flush ()

-- Ardour 7.3 frees a scripted export's channels twice whenever the export goes, collected or
-- dropped with the session, so the session (saved above) is left open: the engine stops and the
-- process ends without tearing either down. The engine leaves freewheeling a few cycles after the
-- export returns.
os.execute ("sleep 1")
io.stdout:flush ()
AudioEngine:stop (false)
os.exit (0, false)
